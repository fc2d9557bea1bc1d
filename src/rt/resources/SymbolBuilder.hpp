#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "rt/resources/SymbolDef.hpp"

namespace velmora::rt {

class DisplayObject;
class BitmapData;
class MovieClip;

// Builds a fresh display tree from a symbol definition: every clip (the symbol itself, inline
// clips and referenced symbols) becomes an rt::MovieClip with its frames, labels, stop marks and
// frame-range children; pictures become rt::Bitmap, texts rt::TextField, shapes rt::Shape.
class SymbolBuilder {
public:
    using DefinitionLookup = std::function<std::shared_ptr<const ClipDef>(std::string_view name)>;
    // Never null: the library gives the stand-by picture for a missing one.
    using PictureLookup = std::function<std::shared_ptr<BitmapData>(std::string_view name, int width, int height)>;

    SymbolBuilder(DefinitionLookup definitions, PictureLookup pictures);

    std::shared_ptr<MovieClip> build(const std::shared_ptr<const ClipDef>& def);

    // Nesting deeper than this is cut off (the library already refuses symbols that use themselves).
    static constexpr int MAX_DEPTH = 32;

private:
    std::shared_ptr<MovieClip> buildClip(const std::shared_ptr<const ClipDef>& def, int depth);
    std::shared_ptr<DisplayObject> buildChild(const ChildDef& def, int depth);

    DefinitionLookup m_definitions;
    PictureLookup m_pictures;
};

}  // namespace velmora::rt
