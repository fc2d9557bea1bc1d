/*
 * Reads sprite-sheet descriptions into number records, cuts the frames those records name, and
 * plays them as Blitting objects on a caller's container. Two maps keyed by effect name hold the
 * state: a record stays once read, while frame lists are cut on demand and can be dropped. A play
 * call looks up the record, takes the stored frames or cuts them, builds an instance, places it
 * and starts it. The description must be read first, since a name without a record yields no
 * effect.
 */
#include "org/manager/BlittingManager.hpp"

#include <array>
#include <cstdlib>

#include "game/util/SearchUtil.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/manager/SoundType.hpp"
#include "rt/display/DisplayObjectContainer.hpp"

namespace velmora {
namespace {
// Text that does not start with a number gives 0, and trailing text is ignored, so "12px" reads as
// 12.
double real(pugi::xml_node node, const char* name) {
    const std::string text = rt::xml::attribute(node, name, "0");
    return std::strtod(text.c_str(), nullptr);
}

// Extra placement of the element effects, by element.
constexpr std::array<std::array<double, 2>, 6> kElementOffset{};
}  // namespace

void BlittingManager::initEffects(const rt::XmlDocument& description) {
    for (auto& atlas : rt::xml::children(description.root(), "TextureAtlas")) {
        auto record = std::make_shared<std::vector<double>>();
        for (auto& sub : rt::xml::children(atlas, "SubTexture")) {
            // The order of these keys is the record layout that cut() indexes: x at 0, y at 1,
            // width at 2, height at 3.
            for (const char* key : {"x", "y", "width", "height", "frameX", "frameY"}) record->push_back(real(sub, key));
        }
        // The sheet size closes the record after the last frame, so three frames give 3 * 6 + 2 =
        // 20 numbers.
        record->push_back(real(atlas, "width"));
        record->push_back(real(atlas, "height"));
        // Only the record is replaced here; frames already cut under this name stay in use until
        // removeBlitData() drops them.
        m_records[rt::xml::attribute(atlas, "name")] = std::move(record);
    }
}

Blitting::Description BlittingManager::descriptionOf(const std::string& name) const {
    auto it = m_records.find(name);
    return it == m_records.end() ? nullptr : it->second;
}

std::string BlittingManager::elementEffectName(int element) {
    static const std::array<const char*, 6> names{EffectType::fire,  EffectType::water, EffectType::natural,
                                                  EffectType::light, EffectType::dark,  EffectType::heal};
    return element >= 0 && element < 6 ? names[element] : "";
}

Blitting::Frames BlittingManager::cut(const std::string& name) {
    auto record = descriptionOf(name);
    auto frames = std::make_shared<std::vector<rt::BitmapDataPtr>>();
    // This empty list is not stored, so a description read later can still be cut.
    if (!record) return frames;
    // The library picture of the effect's name, or the stand-by picture.
    auto atlasPicture = SearchUtil::searchFigure(name);
    const rt::BitmapDataPtr& atlas = atlasPicture->bitmapData();
    // Integer division drops the two closing sheet numbers: 20 / 6 is 3 frames, and a sheet
    // without frames gives 2 / 6 = 0.
    const std::size_t count = record->size() / 6;
    for (std::size_t i = 0; i < count; ++i) {
        const double* f = record->data() + i * 6;
        // A frame is at least one pixel each way, so a width of 0 or 0.6 becomes 1.
        const int w = static_cast<int>(f[2]) > 0 ? static_cast<int>(f[2]) : 1;
        const int h = static_cast<int>(f[3]) > 0 ? static_cast<int>(f[3]) : 1;
        auto frame = std::make_shared<rt::BitmapData>(w, h, true, 0);
        // Without a usable sheet the frames stay blank but keep their number and size, so they
        // still match the record.
        if (atlas && !atlas->disposed()) frame->copyPixels(*atlas, {f[0], f[1], f[2], f[3]}, {0, 0});
        frames->push_back(std::move(frame));
    }
    // A list already stored under the name is replaced, not disposed; whoever holds the old shared
    // list keeps its pictures.
    m_frames[name] = frames;
    return frames;
}

Blitting::Frames BlittingManager::framesOf(const std::string& name) {
    auto it = m_frames.find(name);
    return it != m_frames.end() ? it->second : cut(name);
}

std::shared_ptr<Blitting> BlittingManager::fetchEffect(const std::string& name) {
    auto record = descriptionOf(name);
    // Checked before framesOf(), which would return an empty list here and lead to an instance
    // without frames.
    if (!record) return nullptr;
    return std::make_shared<Blitting>(framesOf(name), record, name);
}

std::shared_ptr<Blitting> BlittingManager::fetchElementEffect(int element) {
    const std::string name = elementEffectName(element);
    return name.empty() ? nullptr : fetchEffect(name);
}

// A null parent or an unknown name gives null, and the callback is then not called, but the sound
// below is still chosen by name.
std::shared_ptr<Blitting> BlittingManager::playEffect(const std::string& name, rt::DisplayObjectContainer* parent,
                                                      double x, double y, bool center, bool loop, int period,
                                                      std::function<void()> callback, bool removeAtEnd) {
    std::shared_ptr<Blitting> effect = parent ? fetchEffect(name) : nullptr;
    if (effect) {
        // Centring uses the instance's own size: x 320 with W 100 puts the left edge at 270.
        effect->setX(center ? x - effect->W / 2 : x);
        effect->setY(center ? y - effect->H / 2 : y);
        parent->addChild(effect);
        effect->play(loop, removeAtEnd, std::move(callback), period);
    }
    // Level-up sounds depend on the screen that is up; on any screen but these two, or without a
    // pop-up manager, it is silent.
    if (name == EffectType::level_up) {
        const std::string screen = PopUpManager::exists() ? PopUpManager::instance().currPop : std::string();
        if (screen == PopUpType::BattleResult_POP) SoundManager::instance().playSFX(SoundType::se_lvup_upper);
        else if (screen == PopUpType::PetCompoundResult_POP) SoundManager::instance().playSFX(SoundType::se_lvup_lower);
    } else if (name == EffectType::clear) {
        SoundManager::instance().playSFX(SoundType::se_clear);
    } else if (name == EffectType::game_over) {
        SoundManager::instance().playSFX(SoundType::se_gameover);
    }
    return effect;
}

std::shared_ptr<Blitting> BlittingManager::playElementEffect(int element, rt::DisplayObjectContainer* parent,
                                                             double x, double y, bool center, bool loop, int period,
                                                             std::function<void()> callback) {
    std::shared_ptr<Blitting> effect = parent ? fetchElementEffect(element) : nullptr;
    if (!effect) return nullptr;
    // A non-null effect proves that element is 0 to 5, because other values have an empty name, so
    // the table index is in range.
    effect->setX((center ? x - effect->W / 2 : x) + kElementOffset[element][0]);
    effect->setY((center ? y - effect->H / 2 : y) + kElementOffset[element][1]);
    parent->addChild(effect);
    effect->play(loop, true, std::move(callback), period);
    return effect;
}

void BlittingManager::initBattleEffect() {
    // Calls cut() and not framesOf(), so the frames are made anew even when a list is already
    // stored.
    for (int e = 0; e < 6; ++e) cut(elementEffectName(e));
    cut(EffectType::clear);
}

void BlittingManager::destroyBattleEffect() {
    for (int e = 0; e < 6; ++e) removeBlitData(elementEffectName(e));
    removeBlitData(EffectType::clear);
    // The game-over frames are not cut in initBattleEffect(); they exist only if something asked
    // for them, and removing a missing name does nothing.
    removeBlitData(EffectType::game_over);
}

void BlittingManager::removeBlitData(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return;
    // Disposing comes before the erase because instances share this list: erasing alone would
    // leave the pixels in memory while one of them holds it.
    if (it->second)
        for (auto& frame : *it->second)
            if (frame) frame->dispose();
    // The name may refer to this entry's own key, as in the call from destroyAllEffect(), so it
    // must not be read after the erase.
    m_frames.erase(it);
}

void BlittingManager::destroyAllEffect() {
    while (!m_frames.empty()) removeBlitData(m_frames.begin()->first);
}

void BlittingManager::removeKeptEffect(std::map<std::string, std::shared_ptr<Blitting>>& effects,
                                       const std::string& name) {
    auto it = effects.find(name);
    if (it == effects.end()) return;
    // The local pointer keeps the effect alive through the erase and removeChild(), either of
    // which could drop the last other owner.
    auto effect = it->second;
    effects.erase(it);
    if (!effect) return;
    if (auto* p = effect->parent()) p->removeChild(effect.get());
    if (effect->playing()) effect->stop();
}

}  // namespace velmora
