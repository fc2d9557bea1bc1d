// Checks the shipped resource library against the names the code looks up: symbols with their
// named children, pictures, language texts, sounds, effect atlases, the start-up configuration
// and the battle stories.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/resources/JsonLibrary.hpp"
#include "rt/text/TextField.hpp"

namespace fs = std::filesystem;
using namespace velmora::rt;
using nlohmann::json;

namespace {

// Built from a directory fixed at compile time, so the tests do not depend on the working
// directory.
const fs::path kAssets = fs::path(VELMORA_SOURCE_DIR) / "assets";

// A file that cannot be opened reads as empty input, on which json::parse throws.
json readJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

// The inventory: inventory.json, and one file per screen family in inventory.d/ whose lists and
// symbols are added to it (a name listed twice is a mistake and fails here).
const json& inventory() {
    // Merged once, on first use, and then shared. A repeated name is therefore reported under
    // whichever test asks for the inventory first.
    static const json inv = [] {
        const fs::path dir = fs::path(VELMORA_SOURCE_DIR) / "tests/assets";
        json all = readJson(dir / "inventory.json");
        std::vector<fs::path> parts;
        if (fs::is_directory(dir / "inventory.d"))
            for (const auto& entry : fs::directory_iterator(dir / "inventory.d"))
                if (entry.path().extension() == ".json") parts.push_back(entry.path());
        // Directory iteration has no specified order; sorting makes the merge run the same way on
        // every machine.
        std::sort(parts.begin(), parts.end());
        for (const auto& p : parts) {
            const json part = readJson(p);
            for (const char* key : {"symbols", "pictureSizes"})
                if (part.contains(key))
                    for (const auto& [name, entry] : part[key].items()) {
                        // The failure does not stop the merge: the later entry replaces the
                        // earlier one and the remaining names are still checked.
                        EXPECT_FALSE(all[key].contains(name)) << p << " lists " << name << " again";
                        all[key][name] = entry;
                    }
            // These are plain lists and are appended as they come; the check for repeated names
            // covers only the two keyed objects above. Other keys of a part are not merged.
            for (const char* key : {"pictures", "pictureFamilies", "effects"})
                if (part.contains(key))
                    for (const auto& item : part[key]) all[key].push_back(item);
        }
        return all;
    }();
    return inv;
}

// Constructed on the first call and shared by the tests that ask for it.
std::shared_ptr<JsonLibrary> library() {
    static auto lib = std::make_shared<JsonLibrary>(std::vector<fs::path>{kAssets});
    return lib;
}

// Walks a dotted path one name at a time: for "a.b" it looks up a in root, then b in a. The result
// is null when a name is not found or a step on the way is not a container, and root itself for an
// empty path. It is a plain pointer into the tree, so the caller must keep the root alive while
// using it.
DisplayObject* findPath(DisplayObject* root, const std::string& path) {
    DisplayObject* cur = root;
    std::stringstream ss(path);
    std::string part;
    while (cur && std::getline(ss, part, '.')) {
        // A leading "_" is part of the name ("_txt"), so split only on the dots.
        auto* box = cur->asContainer();
        if (!box) return nullptr;
        auto child = box->getChildByName(part);
        cur = child.get();
    }
    return cur;
}

// Returns an empty string when the object fits the kind, else words that complete a message
// starting with its name. A kind not named in here is only checked for being a MovieClip.
std::string kindProblem(DisplayObject* obj, const std::string& kind) {
    if (kind == "any") return "";
    if (kind == "text" || kind == "input") {
        auto* tf = dynamic_cast<TextField*>(obj);
        if (!tf) return "is not a text field";
        if (kind == "input" && !tf->isInput()) return "is not an input field";
        return "";
    }
    auto* mc = dynamic_cast<MovieClip*>(obj);
    if (!mc) return "is not a clip";
    if (kind == "button") {
        // Must come before getChildAt(0) below, which needs at least one child.
        if (mc->numChildren() == 0) return "is a button without art";
        auto* art = dynamic_cast<MovieClip*>(mc->getChildAt(0).get());
        if (!art || art->totalFrames() < 2) return "is a button whose first child is not a clip of two frames";
    }
    return "";
}

// Turns a pattern with number ranges into the list of names it stands for; both ends of a range
// are included. "x_{a}_{b}" with a from 1 to 2 and b from 0 to 1 gives x_1_0, x_1_1, x_2_0 and
// x_2_1.
std::vector<std::string> expandFamily(const json& fam) {
    std::string pattern = fam["pattern"];
    std::vector<std::string> out;
    int a0 = fam["a"][0], a1 = fam["a"][1];
    bool hasB = fam.contains("b");
    // Without a "b" range the inner loop runs just once, for 0, so each a gives one name.
    int b0 = hasB ? int(fam["b"][0]) : 0, b1 = hasB ? int(fam["b"][1]) : 0;
    for (int a = a0; a <= a1; ++a) {
        for (int b = b0; b <= b1; ++b) {
            std::string s = pattern;
            char buf[16];
            // {a:03} pads with zeros to three digits, so 7 becomes 007, while {a} gives the bare
            // number.
            std::snprintf(buf, sizeof buf, "%03d", a);
            s = std::regex_replace(s, std::regex("\\{a:03\\}"), buf);
            // The braces are escaped because a regex reads bare ones as a repeat count.
            s = std::regex_replace(s, std::regex("\\{a\\}"), std::to_string(a));
            s = std::regex_replace(s, std::regex("\\{b\\}"), std::to_string(b));
            out.push_back(s);
        }
    }
    return out;
}

// Samples every third pixel of every third row, which reads about a ninth of the image. A mark
// less than three pixels wide or high can fall between the samples. A pixel counts when its top
// byte is not 0.
bool hasVisiblePixel(const BitmapData& bd) {
    for (int y = 0; y < bd.height(); y += 3)
        for (int x = 0; x < bd.width(); x += 3)
            if ((bd.getPixel32(x, y) >> 24) != 0) return true;
    return false;
}

}  // namespace

TEST(LibraryInventory, ShippedLibraryLoadsWithoutErrors) {
    auto lib = library();
    for (const auto& e : lib->errors()) { ADD_FAILURE() << e.describe(); }
    // The library may hold symbols that the inventory does not list, so this is a lower bound.
    EXPECT_GE(lib->symbolNames().size(), inventory()["symbols"].size());
}

TEST(LibraryInventory, EverySymbolHasItsNamedChildrenFramesAndLabels) {
    auto lib = library();
    for (const auto& [name, entry] : inventory()["symbols"].items()) {
        SCOPED_TRACE(name);
        // obj owns the tree that root, child and mc point into, so it has to live until the end of
        // the loop body.
        auto obj = lib->createSymbol(name);
        ASSERT_NE(obj, nullptr) << "missing symbol " << name;
        auto* root = dynamic_cast<MovieClip*>(obj.get());
        ASSERT_NE(root, nullptr);
        if (entry.contains("children")) {
            for (const auto& [path, kind] : entry["children"].items()) {
                DisplayObject* child = findPath(obj.get(), path);
                if (!child) {
                    // Carrying on reports all missing children of a symbol in one run, whereas a
                    // failed ASSERT ends the whole test.
                    ADD_FAILURE() << name << ": no child " << path;
                    continue;
                }
                std::string problem = kindProblem(child, kind.get<std::string>());
                EXPECT_TRUE(problem.empty()) << name << "." << path << " " << problem;
            }
        }
        if (entry.contains("minFrames")) {
            for (const auto& [path, frames] : entry["minFrames"].items()) {
                // An empty path means the symbol itself. A path that leads nowhere gives null,
                // which the cast passes on to the ASSERT below.
                auto* mc = dynamic_cast<MovieClip*>(path.empty() ? obj.get() : findPath(obj.get(), path));
                ASSERT_NE(mc, nullptr) << path;
                EXPECT_GE(mc->totalFrames(), frames.get<int>()) << name << "." << path;
            }
        }
        if (entry.contains("labels")) {
            for (const auto& label : entry["labels"]) { EXPECT_TRUE(root->frameOfLabel(label.get<std::string>())) << label; }
        }
        if (entry.contains("playing")) {
            // Checked on a freshly created symbol that nothing has told to play, so the clip has
            // to be running from its creation.
            for (const auto& p : entry["playing"]) {
                std::string path = p.get<std::string>();
                auto* mc = dynamic_cast<MovieClip*>(path.empty() ? obj.get() : findPath(obj.get(), path));
                ASSERT_NE(mc, nullptr) << path;
                EXPECT_TRUE(mc->isPlaying()) << name << "." << path << " should animate by itself";
            }
        }
    }
}

// Draws each symbol on its own canvas, looks for a pixel that is not transparent, and leaves a PNG
// of the result in the build directory for viewing.
TEST(LibraryInventory, EveryLayoutDrawsSomething) {
    auto lib = library();
    fs::path out = fs::path(VELMORA_BINARY_DIR) / "asset-previews";
    fs::create_directories(out);
    for (const auto& [name, entry] : inventory()["symbols"].items()) {
        auto obj = lib->createSymbol(name);
        ASSERT_NE(obj, nullptr) << name;
        BitmapData canvas(640, 960, true, 0);
        // Left as constructed for a "_view" layout that reaches right of x = 0. One whose bounds
        // start at -200 with a width of 200 ends at 0, so it is shifted right by 200.
        Matrix m;
        // Clips drawn around their origin (hints, loading marks) are moved into view, and so are
        // layouts whose origin is their right edge (the bubble pointing right).
        if (name.find("_view") == std::string::npos) m.tx = m.ty = 320;
        else if (const Rect b = obj->getBounds(obj.get()); b.x + b.width <= 0) m.tx = -b.x;
        canvas.draw(*obj, m);
        EXPECT_TRUE(hasVisiblePixel(canvas)) << name << " draws nothing";
        // Written even when the check above fails, since EXPECT does not end the test; the preview
        // then shows what was drawn.
        canvas.writePng(out / (name + ".png"));
    }
}

TEST(LibraryInventory, EveryPictureExistsDecodesAndIsSmall) {
    auto lib = library();
    // Collects the single pictures, the expanded families and the effect names, so all three go
    // through the same check.
    std::vector<std::string> names;
    for (const auto& n : inventory()["pictures"]) names.push_back(n);
    for (const auto& fam : inventory()["pictureFamilies"])
        for (auto& n : expandFamily(fam)) names.push_back(n);
    for (const auto& fx : inventory()["effects"]) names.push_back(fx);
    // Two spot checks on the collected list: a name that is missing or comes in twice, through a
    // wrong family range for example, fails here.
    EXPECT_EQ(std::count(names.begin(), names.end(), "N_5_9"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "m_060"), 1);
    for (const auto& name : names) {
        auto pic = lib->picture(name);
        ASSERT_NE(pic, nullptr) << "missing picture " << name;
        EXPECT_GT(pic->width(), 0) << name;
    }
    // Each size is a pair, width first and then height, and has to match exactly.
    for (const auto& [name, size] : inventory()["pictureSizes"].items()) {
        auto pic = lib->picture(name);
        ASSERT_NE(pic, nullptr) << name;
        EXPECT_EQ(pic->width(), size[0].get<int>()) << name;
        EXPECT_EQ(pic->height(), size[1].get<int>()) << name;
    }
    // Every picture file decodes, listed or not.
    for (const auto& entry : fs::directory_iterator(kAssets / "pictures")) {
        // The library looks pictures up by file name without the extension, hence stem().
        auto pic = lib->picture(entry.path().stem().string());
        ASSERT_NE(pic, nullptr) << entry.path();
        EXPECT_GT(pic->width(), 0) << entry.path();
    }
    // The limit of 204800 bytes holds for every regular file below the assets directory, not just
    // for pictures.
    for (const auto& entry : fs::recursive_directory_iterator(kAssets))
        if (entry.is_regular_file()) { EXPECT_LE(entry.file_size(), 200u * 1024u) << entry.path(); }
}

TEST(LanguageFiles, EveryIdHasATextInBothLanguages) {
    std::vector<std::string> ids;
    std::ifstream in(fs::path(VELMORA_SOURCE_DIR) / "tests/assets/language_ids.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) ids.push_back(line);
    // Pins the length of the id list, so a line lost or added by accident fails here. Change the
    // number together with the file.
    ASSERT_EQ(ids.size(), 330u);
    for (const char* file : {"xml/en.xml", "xml/jp.xml"}) {
        SCOPED_TRACE(file);
        pugi::xml_document doc;
        auto result = doc.load_file((kAssets / file).c_str());
        ASSERT_TRUE(result) << result.description();
        auto root = doc.child("content");
        ASSERT_TRUE(root);
        std::map<std::string, std::string> table;
        // If an id occurs twice, the later text replaces the earlier one in the table.
        for (auto t : root.children("text")) table[t.attribute("id").value()] = t.child_value();
        // Looking up an unknown id adds an empty text to the map, so a missing entry and an empty
        // one fail alike.
        for (const auto& id : ids) { EXPECT_FALSE(table[id].empty()) << "no text for " << id; }
        // Quoted texts stand as given.
        EXPECT_EQ(table["EVENT_1023_05"], "OK");
        // file is a plain character pointer; without the std::string the comparison would be
        // between addresses.
        if (std::string(file) == "xml/en.xml") {
            EXPECT_EQ(table["HEAD_Stam"], "Energy");
            EXPECT_EQ(table["MENU_SHOP_06"], "USE GEMS");
            EXPECT_EQ(table["UI_PET_CONPOUND_05"], "Add");
            EXPECT_EQ(table["THEME_InputAcount"], "Enter Account");
            EXPECT_EQ(table["UI_PET_DATA_08"], "Darkness");
            EXPECT_EQ(table["GUIDE_05"], "Friends");
        }
        // Texts the code fills with arguments carry their placeholders.
        EXPECT_NE(table["CONFIRM_WINDOW_03"].find("<%"), std::string::npos);
        EXPECT_NE(table["CONFIRM_WINDOW_03"].find("%>"), std::string::npos);
    }
}

TEST(LanguageFiles, TextsFilledByTheCodeHaveOnePlaceholderPerArgument) {
    // Ids and the number of values the code puts into them.
    const std::pair<const char*, int> cases[] = {
        {"CONFIRM_WINDOW_02", 2}, {"CONFIRM_WINDOW_03", 2}, {"CONFIRM_WINDOW_04", 1}, {"CONFIRM_WINDOW_04_01", 1},
        {"CONFIRM_WINDOW_07", 1}, {"CONFIRM_WINDOW_09", 1}, {"MESSAGE_02", 1}, {"MESSAGE_03", 1}, {"UI_0928_07", 1},
        {"EVENT_1023_16", 1}, {"EVENT_1023_15", 1}, {"EVENT_1023_23", 3}, {"EVENT_1023_28", 1}, {"UI_DATA_02", 1},
        {"UI_DATA_03", 1}, {"UI_DATA_04", 1}, {"UI_0928_04", 1}, {"UI_0928_05", 1}, {"UI_0928_06", 1}, {"UI_0928_08", 2},
        {"UI_0928_09", 1}, {"UI_0928_17", 2}, {"UI_0928_18", 1}, {"UI_0928_19", 1}, {"UI_0928_20", 3}, {"PVP_14", 1},
        {"PVP_15", 1}, {"PVP_21", 3}, {"PVP_26", 1}, {"UI_SOCIAL_ADD_03", 1},
        {"MESSAGE_05", 0}, {"UI_0928_22", 0}, {"UI_Confirm", 0},
    };
    for (const char* file : {"xml/en.xml", "xml/jp.xml"}) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kAssets / file).c_str()));
        // Both languages are held to the same counts, so a translation that drops or repeats a
        // placeholder fails for its own file.
        for (const auto& [id, count] : cases) {
            auto node = doc.child("content").find_child_by_attribute("text", "id", id);
            ASSERT_TRUE(node) << file << " " << id;
            std::string text = node.child_value();
            int found = 0;
            // The search goes on two characters after each opening mark, so a mark is counted
            // once: "<%a%> of <%b%>" gives 2.
            for (std::size_t at = text.find("<%"); at != std::string::npos; at = text.find("<%", at + 2)) {
                std::size_t end = text.find("%>", at);
                // Has to be an ASSERT, because the next line uses end to cut out the placeholder.
                ASSERT_NE(end, std::string::npos) << file << " " << id << ": unclosed placeholder";
                EXPECT_EQ(text.substr(at, end - at).find('\n'), std::string::npos) << id;
                ++found;
            }
            // Ids listed with 0 are checked as well: their texts must contain no opening mark.
            EXPECT_EQ(found, count) << file << " " << id << ": " << text;
        }
    }
}

TEST(BattleStories, StoriesParseAndTheirTextsAndResourcesExist) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kAssets / "xml/BattleStory.xml").c_str()));
    auto root = doc.child("storyData");
    ASSERT_TRUE(root);
    // The action types a story may use. A story with a new type fails until the type is added
    // here.
    std::set<std::string> types{"add", "move", "turn", "visible", "addHead", "dialog", "intro", "jump", "attack", "hurt"};
    pugi::xml_document en, jp;
    ASSERT_TRUE(en.load_file((kAssets / "xml/en.xml").c_str()));
    ASSERT_TRUE(jp.load_file((kAssets / "xml/jp.xml").c_str()));
    // pugixml returns an empty node when nothing matches, so the first test covers a missing id
    // and the second an empty text.
    auto hasText = [](pugi::xml_document& d, const std::string& id) {
        auto node = d.child("content").find_child_by_attribute("text", "id", id.c_str());
        return node && *node.child_value();
    };
    auto lib = library();
    std::set<std::string> ids;
    for (auto story : root.children("story")) {
        std::string id = story.attribute("id").value();
        EXPECT_TRUE(ids.insert(id).second) << "duplicate story " << id;
        // Starts empty for each story, so an actor added in one story cannot be a target in
        // another.
        std::set<std::string> added;
        for (auto action : story.children("action")) {
            std::string type = action.attribute("type").value();
            EXPECT_TRUE(types.count(type)) << id << ": unknown action " << type;
            for (auto item : action.children("item")) {
                if (type == "add" || type == "addHead") {
                    std::string res = item.attribute("resource").value();
                    // An empty resource name is accepted; any other must be known as a picture or
                    // as a symbol.
                    if (!res.empty()) { EXPECT_TRUE(lib->hasPicture(res) || lib->hasSymbol(res)) << id << ": " << res; }
                    // Filled in document order and before the targetID check, so an item can refer
                    // to ids added earlier in the story or to its own.
                    added.insert(item.attribute("id").value());
                    if (type == "add") { EXPECT_TRUE(item.attribute("x") && item.attribute("y")) << id; }
                }
                if (item.attribute("targetID")) { EXPECT_TRUE(added.count(item.attribute("targetID").value())) << id; }
                std::string text = item.attribute("text").value();
                // Only a text containing "STORY" is taken as a language id; other values are not
                // looked up.
                if (text.find("STORY") != std::string::npos) {
                    EXPECT_TRUE(hasText(en, text)) << text;
                    EXPECT_TRUE(hasText(jp, text)) << text;
                }
            }
        }
    }
    // Levels 1 to 10 each need a story. Stories with other ids may exist besides them.
    for (int level = 1; level <= 10; ++level) { EXPECT_TRUE(ids.count("story_" + std::to_string(level))) << level; }
}

TEST(SoundList, EveryNameHasAFileThatDecodes) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kAssets / "xml/sound.xml").c_str()));
    auto root = doc.child("soundList");
    ASSERT_TRUE(root);
    // Pairs a group of sound.xml with the inventory list it has to match: bgm with music, sfx with
    // soundEffects.
    for (const auto& [group, key] : {std::pair{"bgm", "music"}, std::pair{"sfx", "soundEffects"}}) {
        std::vector<std::string> listed;
        for (auto s : root.child(group).children("sound")) {
            std::string name = s.attribute("name").value();
            listed.push_back(name);
            fs::path file = kAssets / s.attribute("url").value();
            SDL_AudioSpec format;
            Uint8* buf = nullptr;
            Uint32 len = 0;
            // SDL allocates buf on success, and it has to be given back with SDL_FreeWAV. The
            // length check in between is an EXPECT, so the buffer is freed even when that check
            // fails.
            ASSERT_NE(SDL_LoadWAV(file.c_str(), &format, &buf, &len), nullptr) << name << ": " << SDL_GetError();
            EXPECT_GT(len, 0u) << name;
            SDL_FreeWAV(buf);
        }
        std::vector<std::string> expected = inventory()[key];
        // Compares whole vectors, so the order in sound.xml must match the inventory as well as
        // the names.
        EXPECT_EQ(listed, expected) << group;
    }
}

TEST(EffectAtlases, EveryEffectIsDescribedInBothLanguagesInsideItsPicture) {
    auto lib = library();
    for (const char* file : {"xml/effects_EN.xml", "xml/effects_JP.xml"}) {
        SCOPED_TRACE(file);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kAssets / file).c_str()));
        for (const auto& fx : inventory()["effects"]) {
            std::string name = fx;
            // Searches below the root element whatever its name is, so only the TextureAtlas
            // entries have to match.
            auto atlas = doc.document_element().find_child_by_attribute("TextureAtlas", "name", name.c_str());
            ASSERT_TRUE(atlas) << name;
            EXPECT_GT(atlas.attribute("width").as_double(), 0) << name;
            auto pic = lib->picture(name);
            ASSERT_NE(pic, nullptr) << name;
            int frames = 0;
            for (auto sub : atlas.children("SubTexture")) {
                ++frames;
                double x = sub.attribute("x").as_double(), y = sub.attribute("y").as_double();
                double w = sub.attribute("width").as_double(), h = sub.attribute("height").as_double();
                // The far edge may touch the border but not pass it: x = 60 with width 40 just
                // fits a picture 100 wide.
                EXPECT_LE(x + w, pic->width()) << name;
                EXPECT_LE(y + h, pic->height()) << name;
            }
            // Also catches an atlas without SubTexture entries, for which the loop above checks
            // nothing.
            EXPECT_GE(frames, 2) << name;
        }
    }
}

TEST(StartupConfig, DomainsAndResourcesAreThoseTheStartUpReads) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kAssets / "config.xml").c_str()));
    auto config = doc.child("config");
    std::string serverConfig = config.child("servers").attribute("serverConfig").value();
    // rfind with position 0 can only match at the very start, which makes this a prefix test; the
    // rest of the value is free.
    EXPECT_EQ(serverConfig.rfind("http://127.0.0.1:8790/", 0), 0u) << serverConfig;
    std::map<std::string, pugi::xml_node> domains;
    // The nodes are handles into doc, so the map is usable only while doc exists.
    for (auto d : config.child("domains").children("domain")) domains[d.attribute("name").value()] = d;
    ASSERT_TRUE(domains.count("EN") && domains.count("JP"));
    EXPECT_STREQ(domains["EN"].attribute("using").value(), "1");
    for (const auto& [name, domain] : domains) {
        std::vector<std::string> order;
        for (auto r : domain.children("resource")) {
            order.push_back(r.attribute("name").value());
            // A missing isBinary attribute reads as an empty string and passes; only an explicit
            // "true" is refused.
            EXPECT_NE(std::string(r.attribute("isBinary").value()), "true");
            EXPECT_TRUE(fs::is_regular_file(kAssets / r.attribute("url").value())) << r.attribute("url").value();
        }
        // Holds for each domain in the file, not just EN and JP, and the order of the resources
        // counts too.
        EXPECT_EQ(order, (std::vector<std::string>{"LANGUAGE", "SOUND", "EFFECT", "BATTLESTORY"})) << name;
        // Only the presence of the url attribute is checked here and below, not its value.
        EXPECT_TRUE(domain.child("verify").attribute("url")) << name;
        EXPECT_TRUE(domain.child("lpRegister").attribute("url")) << name;
    }
}
