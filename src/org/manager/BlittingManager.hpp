#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/effect/Blitting.hpp"
#include "org/core/Singleton.hpp"
#include "org/interfaces/IManager.hpp"
#include "rt/data/Xml.hpp"

namespace velmora::rt {
class DisplayObjectContainer;
}

namespace velmora {

// The sprite-sheet effects engine. Start-up hands it the effects description of the language;
// each effect's frames are cut from its library picture once, on first use, and shared by every
// instance until they are freed.
class BlittingManager : public Singleton<BlittingManager>, public IManager {
public:
    explicit BlittingManager(Token) {}
    void initialize() override {}

    // Reads every TextureAtlas of the description into a record under its name (replacing one of
    // the same name); the document is not kept.
    void initEffects(const rt::XmlDocument& description);
    bool hasDescription(const std::string& name) const { return m_records.count(name) != 0; }
    // The record of an effect (null when none).
    Blitting::Description descriptionOf(const std::string& name) const;

    // A new instance that has not started (frame 0 shown); null without a description.
    std::shared_ptr<Blitting> fetchEffect(const std::string& name);
    // The element's effect (0 fire .. 5 life); null outside 0..5.
    std::shared_ptr<Blitting> fetchElementEffect(int element);

    std::shared_ptr<Blitting> playEffect(const std::string& name, rt::DisplayObjectContainer* parent, double x = 0,
                                         double y = 0, bool center = true, bool loop = false, int period = 3,
                                         std::function<void()> callback = {}, bool removeAtEnd = false);
    // Takes the effect kept under `name` out of `effects`, off the stage and stops it (none kept: nothing).
    static void removeKeptEffect(std::map<std::string, std::shared_ptr<Blitting>>& effects, const std::string& name);
    // Always removed at the end, no sound.
    std::shared_ptr<Blitting> playElementEffect(int element, rt::DisplayObjectContainer* parent, double x = 0,
                                                double y = 0, bool center = true, bool loop = false, int period = 2,
                                                std::function<void()> callback = {});

    // Cuts the six element effects and the clear effect now (before a battle).
    void initBattleEffect();
    // Frees the element, clear and game-over frames (battle end).
    void destroyBattleEffect();
    // Frees one effect's frames; instances still showing them go blank.
    void removeBlitData(const std::string& name);
    void destroyAllEffect();

    bool isCached(const std::string& name) const { return m_frames.count(name) != 0; }
    // The effect name of an element, empty outside 0..5.
    static std::string elementEffectName(int element);

private:
    Blitting::Frames cut(const std::string& name);
    Blitting::Frames framesOf(const std::string& name);

    std::map<std::string, Blitting::Description> m_records;
    std::map<std::string, Blitting::Frames> m_frames;
};

}  // namespace velmora
