/*
 * Reads symbol definitions from the asset roots once, at construction, and afterwards serves
 * display trees and pictures. The roots are loaded in order into m_symbols, and only then are
 * entries with unknown or circular references removed, so createSymbol starts from a set whose
 * references resolve. Pictures take another path: they are found on disk and decoded on demand,
 * and the results stay in a cache bounded by a byte budget. Trees reach back into both parts
 * through the two lookups handed to SymbolBuilder.
 */
#include "rt/resources/JsonLibrary.hpp"

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "rt/base/Log.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/DisplayObject.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/resources/SymbolBuilder.hpp"
#include "rt/resources/SymbolParser.hpp"

namespace velmora::rt {
namespace {

constexpr const char* TAG = "library";

// An empty file gives an empty vector, not nullopt, so an empty library file is reported as a JSON
// error rather than as unreadable.
std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Calls fn(symbolName, path) for every symbol reference inside the clip, inline clips included.
void forEachReference(const ClipDef& clip, const std::string& path,
                      const std::function<void(const std::string&, const std::string&)>& fn) {
    // Only inline clips are entered. A referenced symbol is reported but not followed, so the walk
    // ends even when symbols refer to each other. The path grows with the nesting: a symbol that
    // is the first child of an inline clip, itself the third child, gives
    // "children[2].clip.children[0].symbol".
    for (std::size_t i = 0; i < clip.children.size(); ++i) {
        const ChildDef& c = clip.children[i];
        std::string p = (path.empty() ? "" : path + ".") + "children[" + std::to_string(i) + "]";
        if (c.kind == ChildDef::Kind::Symbol) fn(c.symbol, p + ".symbol");
        if (c.kind == ChildDef::Kind::Clip && c.clip) forEachReference(*c.clip, p + ".clip", fn);
    }
}

}  // namespace

std::string JsonLibrary::LoadError::describe() const {
    std::string s = file;
    if (!symbol.empty()) s += ": symbol \"" + symbol + "\"";
    return s + ": " + message;
}

JsonLibrary::JsonLibrary(std::vector<std::filesystem::path> roots) : m_roots(std::move(roots)) {
    // Earlier roots go in first, which is what lets them win. References are checked after the
    // last root, because a symbol may use one defined in a later file or root.
    for (std::size_t i = 0; i < m_roots.size(); ++i) loadRoot(i);
    dropBrokenReferences();
}

JsonLibrary::~JsonLibrary() = default;

// Ownership by a shared_ptr is what makes weak_from_this() usable in createSymbol.
std::shared_ptr<JsonLibrary> JsonLibrary::fromAssetRoots() { return std::make_shared<JsonLibrary>(AssetRoots::roots()); }

std::shared_ptr<JsonLibrary> JsonLibrary::install() {
    auto lib = fromAssetRoots();
    Library::setCurrent(lib);
    return lib;
}

bool JsonLibrary::isPlainName(std::string_view name) {
    // The test of the first character refuses "." and "..". A name such as "a..b" passes, since
    // without a separator it is still a single file name.
    if (name.empty() || name.size() > 200 || name.front() == '.') return false;
    // Explicit ranges keep the answer independent of the C locale; the bytes of a non-ASCII UTF-8
    // letter fall outside them and are refused.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

void JsonLibrary::addError(const std::filesystem::path& file, std::string symbol, std::string message) {
    LoadError e{file.string(), std::move(symbol), std::move(message)};
    logError(TAG, e.describe());
    m_errors.push_back(std::move(e));
}

void JsonLibrary::loadRoot(std::size_t rootIndex) {
    std::error_code ec;
    std::filesystem::path dir = m_roots[rootIndex] / "library";
    // A root without a library directory is skipped without an error; its pictures can still be
    // found.
    if (!std::filesystem::is_directory(dir, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());  // a stable order makes "first definition wins" predictable
    for (const auto& f : files) loadFile(f, rootIndex);
}

void JsonLibrary::loadFile(const std::filesystem::path& file, std::size_t rootIndex) {
    auto bytes = readFile(file);
    if (!bytes) {
        addError(file, "", "cannot be read");
        return;
    }
    // With exceptions off, a syntax error yields a discarded value instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (doc.is_discarded()) {
        // Parse again with exceptions only to get the position of the fault for the message.
        std::string why = "not valid JSON";
        try {
            auto again = nlohmann::json::parse(bytes->begin(), bytes->end());
            (void)again;
        } catch (const nlohmann::json::exception& e) {
            why = e.what();
        }
        addError(file, "", why);
        return;
    }
    if (!doc.is_object() || !doc.contains("symbols") || !doc["symbols"].is_object()) {
        addError(file, "", "expected an object with a \"symbols\" object");
        return;
    }
    // An unknown key is reported but does not stop the load; the symbols are still read.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "symbols" && it.key() != "comment") addError(file, "", "unknown top-level key \"" + it.key() + "\"");
    const auto& symbols = doc["symbols"];
    for (auto it = symbols.begin(); it != symbols.end(); ++it) {
        const std::string& name = it.key();
        if (!isPlainName(name)) {
            addError(file, name, "a linkage name may hold only letters, digits, '_', '-' and '.'");
            continue;
        }
        // Parsing comes before the duplicate check, so a faulty definition is reported even when
        // an earlier root overrides it. It does not claim the name either: a valid definition met
        // later still gets in.
        auto result = SymbolParser::parse(*it);
        if (auto* err = std::get_if<SymbolParser::Error>(&result)) {
            addError(file, name, err->describe());
            continue;
        }
        if (auto existing = m_symbols.find(name); existing != m_symbols.end()) {
            // An earlier root overrides on purpose; twice in one root is an authoring mistake.
            if (existing->second.root == rootIndex)
                addError(file, name, "already defined in " + existing->second.file.string() + "; this one is ignored");
            // The ignored definition is not kept, so it does not come back if the winner is later
            // dropped for a broken reference.
            continue;
        }
        m_symbols.emplace(name, Entry{std::get<std::shared_ptr<const ClipDef>>(result), file, rootIndex});
    }
}

// On return, the references in m_symbols name symbols that are also in it, and no symbol reaches
// itself. A cycle left in would make the builder nest clips until its depth limit.
void JsonLibrary::dropBrokenReferences() {
    // Unknown references first, repeated until nothing changes (a dropped symbol can break its users).
    bool changed = true;
    // If A uses B and B uses an unknown C, the first pass meets A while B is still there and then
    // erases B; the second erases A; the third finds nothing and ends the loop.
    while (changed) {
        changed = false;
        for (auto it = m_symbols.begin(); it != m_symbols.end();) {
            std::string problem;
            forEachReference(*it->second.def, "", [&](const std::string& ref, const std::string& path) {
                if (problem.empty() && !m_symbols.count(ref))
                    problem = path + ": unknown or unusable symbol \"" + ref + "\"";
            });
            if (!problem.empty()) {
                // The error is added before the erase because it reads the entry's file and name.
                addError(it->second.file, it->first, problem);
                it = m_symbols.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
    }
    // Cycles: a symbol that reaches itself through references.
    std::set<std::string> cyclic;
    // Searches depth first from each symbol with an explicit stack. Only symbols on a cycle are
    // marked: if A and B use each other and C uses A, the search from C never returns to C, so C
    // is left to the next call.
    for (const auto& [name, entry] : m_symbols) {
        std::set<std::string> seen;
        std::vector<std::string> stack;
        forEachReference(*entry.def, "", [&](const std::string& ref, const std::string&) { stack.push_back(ref); });
        while (!stack.empty()) {
            std::string cur = stack.back();
            stack.pop_back();
            if (cur == name) {
                cyclic.insert(name);
                break;
            }
            // Without this set, the search from C in that case would go round A and B forever.
            if (!seen.insert(cur).second) continue;
            auto found = m_symbols.find(cur);
            if (found == m_symbols.end()) continue;
            forEachReference(*found->second.def, "", [&](const std::string& ref, const std::string&) { stack.push_back(ref); });
        }
    }
    // Erasing waits until the searches are done, since they iterate over m_symbols and look names
    // up in it.
    for (const auto& name : cyclic) {
        auto it = m_symbols.find(name);
        addError(it->second.file, name, "uses itself through its children");
        m_symbols.erase(it);
    }
    // The recursion ends because it happens only after at least one symbol was erased.
    if (!cyclic.empty()) dropBrokenReferences();  // users of a cyclic symbol are now broken too
}

std::shared_ptr<DisplayObject> JsonLibrary::createSymbol(std::string_view name) {
    auto it = m_symbols.find(name);
    if (it == m_symbols.end()) {
        logWarn(TAG, "no symbol \"" + std::string(name) + "\"");
        return nullptr;
    }
    // Clips that appear later on their timeline are built then, so the lookups must not outlive
    // the library: they hold it weakly when it is shared (the normal case).
    SymbolBuilder::DefinitionLookup defs;
    SymbolBuilder::PictureLookup pics;
    if (auto weak = weak_from_this(); !weak.expired()) {
        // Once the library is gone, this lookup gives null and the builder leaves the child out
        // with a logged error. The picture lookup gives a transparent picture instead, with 100
        // for a side that was not given.
        defs = [weak](std::string_view ref) -> std::shared_ptr<const ClipDef> {
            auto lib = weak.lock();
            return lib ? lib->definition(ref) : nullptr;
        };
        pics = [weak](std::string_view pic, int w, int h) -> std::shared_ptr<BitmapData> {
            if (auto lib = weak.lock()) return lib->pictureOrStandBy(pic, w, h);
            return std::make_shared<BitmapData>(w > 0 ? w : 100, h > 0 ? h : 100, true, 0);
        };
    } else {
        defs = [this](std::string_view ref) { return definition(ref); };
        pics = [this](std::string_view pic, int w, int h) { return pictureOrStandBy(pic, w, h); };
    }
    SymbolBuilder builder(std::move(defs), std::move(pics));
    return builder.build(it->second.def);
}

bool JsonLibrary::hasSymbol(std::string_view name) const { return m_symbols.find(name) != m_symbols.end(); }

std::vector<std::string> JsonLibrary::symbolNames() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : m_symbols) out.push_back(name);
    return out;
}

// The result shares ownership, so a definition still in use by a tree does not depend on its map
// entry.
std::shared_ptr<const ClipDef> JsonLibrary::definition(std::string_view name) const {
    auto it = m_symbols.find(name);
    return it == m_symbols.end() ? nullptr : it->second.def;
}

std::optional<std::filesystem::path> JsonLibrary::sourceFile(std::string_view name) const {
    auto it = m_symbols.find(name);
    if (it == m_symbols.end()) return std::nullopt;
    return it->second.file;
}

std::optional<std::filesystem::path> JsonLibrary::picturePath(std::string_view name) const {
    // Checked before a path is formed; decoded() has no check of its own and relies on this one.
    if (!isPlainName(name)) return std::nullopt;
    std::error_code ec;
    for (const auto& root : m_roots) {
        // Both types are tried in one root before the next, so a PNG in an earlier root beats an
        // SVG in a later one.
        for (const char* ext : {".svg", ".png"}) {
            std::filesystem::path p = root / "pictures" / (std::string(name) + ext);
            if (std::filesystem::is_regular_file(p, ec)) return p;
        }
    }
    return std::nullopt;
}

// Tells that a file exists, not that it can be decoded; picture() may still give null.
bool JsonLibrary::hasPicture(std::string_view name) const { return picturePath(name).has_value(); }

// Hands out the cached object itself, so a caller must clone it before passing it on, as picture()
// does. Otherwise drawing into the result would change later lookups.
std::shared_ptr<BitmapData> JsonLibrary::decoded(std::string_view name, int width, int height) {
    if (width > MAX_PICTURE_SIZE || height > MAX_PICTURE_SIZE) {
        logWarn(TAG, "picture \"" + std::string(name) + "\" asked for at " + std::to_string(width) + "x" +
                         std::to_string(height) + ", more than " + std::to_string(MAX_PICTURE_SIZE));
        return nullptr;
    }
    // Negative sizes count as 0, so they share an entry: "a" at 50 by -1 gives the key "a@50x0".
    std::string key = std::string(name) + "@" + std::to_string(std::max(width, 0)) + "x" + std::to_string(std::max(height, 0));
    if (auto it = m_pictureCache.find(key); it != m_pictureCache.end()) {
        it->second.lastUse = ++m_useCounter;
        return it->second.pic;
    }
    auto path = picturePath(name);
    // A missing file is not cached, so a picture added later is found by the next call.
    if (!path) return nullptr;
    auto bytes = readFile(*path);
    std::shared_ptr<BitmapData> pic;
    if (bytes) {
        if (path->extension() == ".svg") {
            pic = BitmapData::fromSvgBytes(*bytes, width, height);
        } else {
            pic = BitmapData::fromPngBytes(*bytes);
            if (pic && pic->width() > 0 && (width > 0 || height > 0) &&
                (width != pic->width() || height != pic->height())) {
                // A side that was not given takes the scale of the other. A 200x100 PNG asked for
                // at 50x0 gets sx = 0.25 and sy = 0.25, which makes 50x25.
                double sx = width > 0 ? double(width) / pic->width() : double(height) / pic->height();
                double sy = height > 0 ? double(height) / pic->height() : sx;
                // Adding 0.5 rounds to the nearest pixel, and the minimum of 1 keeps thin
                // pictures: 1000x3 at width 100 has a height of 0.3, which rounds to 0 and becomes
                // 1.
                int w = std::max(1, int(pic->width() * sx + 0.5)), h = std::max(1, int(pic->height() * sy + 0.5));
                auto scaled = std::make_shared<BitmapData>(w, h, true, 0);
                Matrix m;
                m.a = sx;
                m.d = sy;
                scaled->draw(*pic, m);
                pic = scaled;
            }
        }
    }
    if (!pic || pic->width() == 0 || pic->height() == 0) {
        logWarn(TAG, "picture \"" + std::string(name) + "\" (" + path->string() + ") cannot be decoded");
        pic = nullptr;
    }
    // A failed decode is cached as null with 0 bytes, so the same name and size is not read and
    // decoded again.
    std::size_t pixelBytes = pic ? std::size_t(pic->width()) * std::size_t(pic->height()) * 4u : 0u;
    m_pictureCache.emplace(key, CachedPicture{pic, ++m_useCounter, pixelBytes});
    m_cacheBytes += pixelBytes;
    // The new entry itself may go if it alone exceeds the budget; the local pic keeps the picture
    // alive for the caller.
    trimPictureCache();
    return pic;
}

void JsonLibrary::setPictureCacheBudget(std::size_t bytes) {
    m_cacheBudget = bytes;
    trimPictureCache();
}

void JsonLibrary::trimPictureCache() {
    // With a budget of 100 and entries of 60 (used first) and 50 bytes, the total of 110 drops to
    // 50 after one removal. Entries of 0 bytes are passed over, as removing them frees nothing.
    while (m_cacheBytes > m_cacheBudget) {
        auto oldest = m_pictureCache.end();
        for (auto it = m_pictureCache.begin(); it != m_pictureCache.end(); ++it)
            if (it->second.bytes > 0 && (oldest == m_pictureCache.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == m_pictureCache.end()) break;
        m_cacheBytes -= oldest->second.bytes;
        m_pictureCache.erase(oldest);
    }
}

std::shared_ptr<BitmapData> JsonLibrary::picture(std::string_view name) { return picture(name, 0, 0); }

std::shared_ptr<BitmapData> JsonLibrary::picture(std::string_view name, int width, int height) {
    auto pic = decoded(name, width, height);
    return pic ? pic->clone() : nullptr;
}

std::shared_ptr<BitmapData> JsonLibrary::pictureOrStandBy(std::string_view name, int width, int height) {
    // Clamping first keeps decoded() from refusing the size: 5000x0 becomes 4096x0.
    width = std::min(width, int(MAX_PICTURE_SIZE));
    height = std::min(height, int(MAX_PICTURE_SIZE));
    if (auto pic = picture(name, width, height)) return pic;
    logWarn(TAG, "no picture \"" + std::string(name) + "\"; showing the stand-by picture");
    if (auto standBy = picture(STAND_BY_PICTURE, width, height)) return standBy;
    // The sides fall back separately, so 50x0 gives a blank 50x100 picture.
    return std::make_shared<BitmapData>(width > 0 ? width : 100, height > 0 ? height : 100, true, 0);
}

}  // namespace velmora::rt
