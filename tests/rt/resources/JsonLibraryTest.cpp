/*
 * Writes small JSON symbol files and SVG pictures into a scratch folder, loads them through
 * JsonLibrary and checks the trees, pictures and error records that come out. A typical test goes
 * from AssetDir through load to createSymbol or picture, then finds parts by name with child and
 * clipOf. The files are written before load, and its errors can be read straight after it. A
 * LogCapture sees just what is logged during its lifetime, so it is set up before the call that
 * should log. The last test also changes process-wide settings and puts them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "rt/base/Log.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Shape.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/resources/JsonLibrary.hpp"
#include "rt/text/TextField.hpp"

namespace fs = std::filesystem;
using namespace velmora::rt;

namespace {

// A scratch asset root with library/ and pictures/ folders, removed afterwards.
class AssetDir {
public:
    AssetDir() {
        static int counter = 0;
        // The process id separates test processes running side by side; the counter separates two
        // folders within one test, such as front and back in EarlierRootsWin.
        m_root = fs::temp_directory_path() / ("velmora-lib-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(m_root / "library");
        fs::create_directories(m_root / "pictures");
    }
    ~AssetDir() {
        // With an error code, remove_all reports a failure without a filesystem exception, which
        // must not leave a destructor.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    // The file's folder must exist already, since ofstream makes none. The temporary stream closes
    // at the end of the statement, so the content is written out before a library reads it.
    void write(const std::string& relative, const std::string& content) const {
        std::ofstream(m_root / relative, std::ios::binary) << content;
    }
    void svg(const std::string& name, int w, int h, const char* fill = "#FF0000") const {
        write("pictures/" + name + ".svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
                                               "\" height=\"" + std::to_string(h) + "\"><rect width=\"" + std::to_string(w) +
                                               "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>");
    }
    const fs::path& root() const { return m_root; }

private:
    fs::path m_root;
};

// Keeps the log quiet and lets a test read what was logged.
class LogCapture {
public:
    LogCapture() {
        // setLogSink hands back the sink it replaces, kept here for the destructor. The new sink
        // points at this object, so the object must stay where it is until the old sink is back.
        // The message is copied, since a string_view does not own its text.
        m_previous = setLogSink([this](LogLevel, std::string_view, std::string_view m) { m_lines.emplace_back(m); });
    }
    ~LogCapture() { setLogSink(m_previous); }
    bool contains(std::string_view part) const {
        for (const auto& l : m_lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

private:
    LogSink m_previous;
    std::vector<std::string> m_lines;
};

std::shared_ptr<JsonLibrary> load(const AssetDir& dir) { return std::make_shared<JsonLibrary>(std::vector<fs::path>{dir.root()}); }

// Gives a borrowed pointer, or null for another type. A tree passed as a temporary lasts to the
// end of the full expression, so chaining a call onto the result works, but storing the pointer
// from such a tree does not.
MovieClip* clipOf(const std::shared_ptr<DisplayObject>& obj) { return dynamic_cast<MovieClip*>(obj.get()); }

// Null in gives null out, as does a parent that is no container, so lookups can be nested: a
// missing outer part ends as null, not as a crash.
DisplayObject* child(DisplayObject* parent, const char* name) {
    auto* box = parent ? parent->asContainer() : nullptr;
    return box ? box->getChildByName(name).get() : nullptr;
}

// Finds the first record for this symbol whose path ends in fileEnd; an empty symbol stands for an
// error about the whole file. The size test comes first, as the subtraction of unsigned sizes
// would wrap for a path shorter than fileEnd. The result points into the library's list, so the
// library must outlive it.
const JsonLibrary::LoadError* errorFor(const JsonLibrary& lib, const std::string& fileEnd, const std::string& symbol) {
    for (const auto& e : lib.errors()) {
        if (e.symbol == symbol && e.file.size() >= fileEnd.size() &&
            e.file.compare(e.file.size() - fileEnd.size(), fileEnd.size(), fileEnd) == 0)
            return &e;
    }
    return nullptr;
}

}  // namespace

TEST(JsonLibrary, MalformedSymbolsAreReportedAndTheOthersStayUsable) {
    AssetDir dir;
    dir.write("library/a.json", R"({"symbols": {
        "Good": {"children": [{"name": "t", "text": {"w": 10, "h": 10}}]},
        "Bad": {"children": [{"name": "t", "text": {"w": 10, "h": 10, "size": "large"}}]},
        "bad/name": {}
    }})");
    // One closing brace short, so the file is not JSON and Lost is never defined.
    dir.write("library/b.json", R"({"symbols": {"Lost": {}} )");
    dir.write("library/c.json", R"({"symbols": {"Other": {"frames": 2}}})");
    dir.write("library/d.json", R"([1, 2, 3])");
    LogCapture log;
    auto lib = load(dir);

    const auto* bad = errorFor(*lib, "a.json", "Bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_NE(bad->message.find("children[0].text.size"), std::string::npos) << bad->describe();
    EXPECT_NE(bad->describe().find("a.json: symbol \"Bad\""), std::string::npos) << bad->describe();
    EXPECT_TRUE(log.contains("symbol \"Bad\""));
    EXPECT_NE(errorFor(*lib, "a.json", "bad/name"), nullptr);
    EXPECT_NE(errorFor(*lib, "b.json", ""), nullptr);  // not JSON: the whole file
    EXPECT_NE(errorFor(*lib, "d.json", ""), nullptr);  // JSON but not a symbol file
    // Two records for a.json and one each for b.json and d.json; c.json adds none.
    EXPECT_EQ(lib->errors().size(), 4u);

    EXPECT_FALSE(lib->hasSymbol("Bad"));
    EXPECT_EQ(lib->createSymbol("Bad"), nullptr);
    EXPECT_FALSE(lib->hasSymbol("Lost"));
    ASSERT_NE(lib->createSymbol("Good"), nullptr);
    ASSERT_NE(clipOf(lib->createSymbol("Other")), nullptr);
    EXPECT_EQ(clipOf(lib->createSymbol("Other"))->totalFrames(), 2);
    EXPECT_EQ(lib->symbolNames(), (std::vector<std::string>{"Good", "Other"}));
    EXPECT_EQ(lib->sourceFile("Other")->filename(), "c.json");
}

TEST(JsonLibrary, SymbolsUsingUnknownOrCyclicSymbolsAreLeftOut) {
    AssetDir dir;
    // Failure spreads to users: UsesMissing takes UsesUsesMissing with it, and the loop between A
    // and B takes UsesA. A reaches B through an inline clip, so the search for loops has to look
    // inside clips too. Leaf and UsesLeaf stay.
    dir.write("library/refs.json", R"({"symbols": {
        "UsesMissing": {"children": [{"name": "x", "symbol": "Missing"}]},
        "A": {"children": [{"clip": {"children": [{"symbol": "B"}]}}]},
        "B": {"children": [{"symbol": "A"}]},
        "UsesA": {"children": [{"symbol": "A"}]},
        "UsesUsesMissing": {"children": [{"symbol": "UsesMissing"}]},
        "Self": {"children": [{"symbol": "Self"}]},
        "Leaf": {},
        "UsesLeaf": {"children": [{"name": "leaf", "symbol": "Leaf"}]}
    }})");
    LogCapture log;
    auto lib = load(dir);
    for (const char* gone : {"UsesMissing", "A", "B", "UsesA", "UsesUsesMissing", "Self"}) {
        EXPECT_FALSE(lib->hasSymbol(gone)) << gone;
        EXPECT_NE(errorFor(*lib, "refs.json", gone), nullptr) << gone;
    }
    EXPECT_NE(errorFor(*lib, "refs.json", "UsesMissing")->message.find("\"Missing\""), std::string::npos);
    EXPECT_NE(errorFor(*lib, "refs.json", "Self")->message.find("uses itself"), std::string::npos);
    auto ok = lib->createSymbol("UsesLeaf");
    ASSERT_NE(ok, nullptr);
    EXPECT_NE(dynamic_cast<MovieClip*>(child(ok.get(), "leaf")), nullptr);
}

TEST(JsonLibrary, EveryLookupBuildsAFreshTree) {
    AssetDir dir;
    dir.write("library/s.json", R"({"symbols": {
        "Part": {"children": [{"name": "t", "text": {"w": 50, "h": 20, "value": "part"}}]},
        "Box": {"children": [{"name": "p", "symbol": "Part", "x": 5}]}
    }})");
    auto lib = load(dir);
    auto one = lib->createSymbol("Box");
    auto two = lib->createSymbol("Box");
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two);
    auto* t1 = dynamic_cast<TextField*>(child(child(one.get(), "p"), "t"));
    auto* t2 = dynamic_cast<TextField*>(child(child(two.get(), "p"), "t"));
    ASSERT_TRUE(t1 && t2);
    EXPECT_NE(t1, t2);
    t1->setText("changed");
    child(one.get(), "p")->setX(99);
    EXPECT_EQ(t2->text(), "part");
    EXPECT_EQ(child(two.get(), "p")->x(), 5);
    // A third tree, built after the first was changed, still has the text from the file: the edits
    // went to the tree and not to the definition.
    EXPECT_EQ(dynamic_cast<TextField*>(child(child(lib->createSymbol("Box").get(), "p"), "t"))->text(), "part");
    LogCapture log;
    EXPECT_EQ(lib->createSymbol("Nope"), nullptr);
    EXPECT_TRUE(log.contains("Nope"));
}

TEST(JsonLibrary, ClipsGetFramesLabelsStopMarksRangesAndKeys) {
    AssetDir dir;
    // late exists on frames 5 to 8 and early on 1 to 2. Where from or to is left out, the range
    // starts at the first frame or runs to the last.
    dir.write("library/t.json", R"({"symbols": {
        "Anim": {"frames": 10, "labels": {"start": 1, "mid": 5}, "stops": [3, 10], "children": [
            {"name": "always", "shape": [{"rect": [0, 0, 4, 4], "fill": "#FFFFFF"}],
             "keys": [{"frame": 1, "x": 0, "alpha": 1}, {"frame": 10, "x": 90, "alpha": 0.1}]},
            {"name": "late", "from": 5, "to": 8, "clip": {"frames": 4}},
            {"name": "early", "to": 2, "text": {"w": 10, "h": 10}}
        ]},
        "Button": {"children": [{"name": "art", "clip": {"frames": 2, "stops": "all", "children": [
            {"name": "up", "to": 1, "shape": [{"rect": [0, 0, 10, 10], "fill": "#0000FF"}]},
            {"name": "down", "from": 2, "shape": [{"rect": [0, 0, 10, 10], "fill": "#000080"}]}]}}]}
    }})");
    auto lib = load(dir);
    auto obj = lib->createSymbol("Anim");
    auto* mc = clipOf(obj);
    ASSERT_NE(mc, nullptr);
    EXPECT_EQ(mc->totalFrames(), 10);
    EXPECT_EQ(mc->frameOfLabel("mid"), 5);
    EXPECT_TRUE(mc->hasStopMark(3));
    EXPECT_TRUE(mc->isPlaying());
    EXPECT_NE(child(mc, "early"), nullptr);
    EXPECT_EQ(child(mc, "late"), nullptr);
    // Playing runs into the stop mark on frame 3.
    mc->advanceFrame();
    mc->advanceFrame();
    EXPECT_EQ(mc->currentFrame(), 3);
    EXPECT_FALSE(mc->isPlaying());
    EXPECT_EQ(child(mc, "early"), nullptr);
    ASSERT_TRUE(mc->gotoAndStop("mid"));
    auto* late = dynamic_cast<MovieClip*>(child(mc, "late"));
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->totalFrames(), 4);
    EXPECT_TRUE(late->isPlaying());  // a nested clip runs its own timeline
    // Frame 5 is 4 of the 9 steps between the keys, and 90 * 4 / 9 = 40.
    EXPECT_NEAR(child(mc, "always")->x(), 40, 1e-9);  // linear between the keys at 1 and 10
    mc->gotoAndStop(10);
    EXPECT_EQ(child(mc, "late"), nullptr);
    EXPECT_NEAR(child(mc, "always")->alpha(), 0.1, 1e-9);

    auto button = lib->createSymbol("Button");
    auto* art = dynamic_cast<MovieClip*>(clipOf(button)->getChildAt(0).get());
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->totalFrames(), 2);
    // With stops on all frames the clip already stands still on frame 1, so a button's art waits
    // to be sent to a frame.
    EXPECT_FALSE(art->isPlaying());
    EXPECT_NE(child(art, "up"), nullptr);
    art->gotoAndStop(2);
    EXPECT_EQ(child(art, "up"), nullptr);
    EXPECT_NE(child(art, "down"), nullptr);
}

TEST(JsonLibrary, ChildrenCarryTheirSettings) {
    AssetDir dir;
    dir.svg("dot", 20, 10);
    dir.write("library/k.json", R"({"symbols": {"K": {"children": [
        {"name": "in", "x": 12, "y": 34, "alpha": 0.5, "visible": false, "mouseEnabled": false,
         "text": {"w": 300, "h": 40, "font": "Arial", "size": 24, "color": "#123456", "bold": true, "align": "right",
                  "input": true, "password": true, "maxChars": 9, "restrict": "a-z", "wrap": true, "multiline": true, "value": "abc"}},
        {"name": "html", "text": {"w": 300, "h": 40, "html": true, "value": "<b>bold</b> text"}},
        {"name": "box", "shape": [{"rect": [0, 0, 30, 40], "fill": "#00FF00"}]},
        {"name": "pic", "picture": "dot", "w": 40, "h": 20, "scaleX": 2, "rotation": 90}
    ]}}})");
    auto lib = load(dir);
    auto obj = lib->createSymbol("K");
    ASSERT_NE(obj, nullptr);
    auto* in = dynamic_cast<TextField*>(child(obj.get(), "in"));
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->x(), 12);
    EXPECT_EQ(in->y(), 34);
    EXPECT_EQ(in->alpha(), 0.5);
    EXPECT_FALSE(in->visible());
    EXPECT_FALSE(in->mouseEnabled());
    EXPECT_EQ(in->width(), 300);
    EXPECT_EQ(in->height(), 40);
    EXPECT_TRUE(in->isInput());
    EXPECT_TRUE(in->displayAsPassword());
    EXPECT_EQ(in->maxChars(), 9);
    EXPECT_EQ(in->restrict(), std::optional<std::string>("a-z"));
    EXPECT_TRUE(in->wordWrap());
    EXPECT_TRUE(in->multiline());
    EXPECT_EQ(in->text(), "abc");
    const TextFormat& f = in->defaultTextFormat();
    EXPECT_EQ(f.size, 24.0);
    EXPECT_EQ(f.color, 0x123456u);
    EXPECT_EQ(f.bold, true);
    EXPECT_EQ(f.align, TextFormatAlign::RIGHT);
    EXPECT_EQ(dynamic_cast<TextField*>(child(obj.get(), "html"))->text(), "bold text");
    auto* box = dynamic_cast<Shape*>(child(obj.get(), "box"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->graphics().bounds().width, 30);
    auto* pic = dynamic_cast<Bitmap*>(child(obj.get(), "pic"));
    ASSERT_NE(pic, nullptr);
    ASSERT_NE(pic->bitmapData(), nullptr);
    EXPECT_EQ(pic->bitmapData()->width(), 40);  // the SVG is drawn at the size asked for
    EXPECT_EQ(pic->bitmapData()->height(), 20);
    // w and h went into the picture's pixels, so scaleX is still the 2 from the file and comes on
    // top of the 40-pixel width.
    EXPECT_EQ(pic->scaleX(), 2);
    EXPECT_EQ(pic->rotation(), 90);
}

TEST(JsonLibrary, PicturesResolveByNameAndMissingOnesShowTheStandBy) {
    AssetDir dir;
    dir.svg("dot", 20, 10, "#FF0000");
    dir.svg("unknown_bg", 100, 100, "#0000FF");
    // This file really exists one folder above pictures, so a null for "../secret" below shows
    // that the name was refused and not merely that nothing was found.
    dir.write("secret.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"5\" height=\"5\"/>");
    dir.write("library/p.json", R"({"symbols": {"P": {"children": [{"name": "gone", "picture": "no_such", "w": 50, "h": 50}]}}})");
    LogCapture log;
    auto lib = load(dir);

    auto dot = lib->picture("dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->width(), 20);
    EXPECT_EQ(dot->height(), 10);
    EXPECT_EQ(dot->getPixel32(5, 5), 0xFFFF0000u);
    // A height of 0 is worked out from the picture's own shape: 20 x 10 at width 40 gives 10 * 40
    // / 20 = 20.
    auto sized = lib->picture("dot", 40, 0);
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->width(), 40);
    EXPECT_EQ(sized->height(), 20);
    // Each lookup is a copy of its own.
    dot->fillRect(dot->rect(), 0xFF00FF00);
    EXPECT_EQ(lib->picture("dot")->getPixel32(5, 5), 0xFFFF0000u);

    EXPECT_EQ(lib->picture("no_such"), nullptr);
    EXPECT_FALSE(lib->hasPicture("no_such"));
    // None of these is a plain name: they hold a slash, are empty or begin with a dot. They get
    // null like an unknown name does.
    for (const char* hostile : {"../secret", "../../etc/passwd", "/etc/passwd", "", ".hidden", "a/b"}) {
        EXPECT_EQ(lib->picture(hostile), nullptr) << hostile;
        EXPECT_FALSE(JsonLibrary::isPlainName(hostile)) << hostile;
    }
    auto standBy = lib->pictureOrStandBy("no_such");
    ASSERT_NE(standBy, nullptr);
    EXPECT_EQ(standBy->getPixel32(50, 50), 0xFF0000FFu);
    EXPECT_TRUE(log.contains("no_such"));

    auto layout = lib->createSymbol("P");
    auto* gone = dynamic_cast<Bitmap*>(child(layout.get(), "gone"));
    ASSERT_NE(gone, nullptr);
    ASSERT_NE(gone->bitmapData(), nullptr);
    EXPECT_EQ(gone->bitmapData()->getPixel32(10, 10), 0xFF0000FFu);
    // This is the size on the stage, which has to be the layout's 50 although the stand-by file is
    // 100 wide.
    EXPECT_NEAR(gone->width(), 50, 1e-9);
}

TEST(JsonLibrary, WithoutTheStandByPictureAMissingOneIsABlankSquare) {
    AssetDir dir;
    LogCapture log;
    auto lib = load(dir);
    auto blank = lib->pictureOrStandBy("nothing");
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->width(), 100);
    EXPECT_EQ(blank->height(), 100);
    // Zero in all four channels: the square is fully transparent, not black.
    EXPECT_EQ(blank->getPixel32(50, 50), 0u);
}

TEST(JsonLibrary, ANameDefinedTwiceInOneRootKeepsTheFirstAndReportsTheSecond) {
    AssetDir dir;
    dir.write("library/a.json", R"({"symbols": {"Twice": {"frames": 2}}})");
    dir.write("library/b.json", R"({"symbols": {"Twice": {"frames": 5}}})");
    LogCapture log;
    auto lib = load(dir);
    // Two frames mean that a.json's definition was kept. The record is filed under b.json while
    // its message names a.json, so both places can be found from it.
    EXPECT_EQ(clipOf(lib->createSymbol("Twice"))->totalFrames(), 2);
    const auto* e = errorFor(*lib, "b.json", "Twice");
    ASSERT_NE(e, nullptr);
    EXPECT_NE(e->message.find("a.json"), std::string::npos) << e->describe();
}

TEST(JsonLibrary, OversizedPicturesAreRefused) {
    AssetDir dir;
    dir.svg("dot", 20, 10);
    dir.svg("unknown_bg", 100, 100);
    LogCapture log;
    auto lib = load(dir);
    EXPECT_EQ(lib->picture("dot", 100000, 10), nullptr);
    auto standIn = lib->pictureOrStandBy("dot", 100000, 8);
    ASSERT_NE(standIn, nullptr);
    EXPECT_LE(standIn->width(), JsonLibrary::MAX_PICTURE_SIZE);
    EXPECT_LE(standIn->height(), JsonLibrary::MAX_PICTURE_SIZE);
}

TEST(JsonLibrary, ThePictureCacheKeepsToItsBudget) {
    AssetDir dir;
    dir.svg("a", 100, 100, "#FF0000");
    dir.svg("b", 100, 100, "#00FF00");
    auto lib = load(dir);
    // One picture takes 100 * 100 * 4 = 40000 bytes and the budget is 40010; two would need 80000,
    // so b pushes a out.
    lib->setPictureCacheBudget(100 * 100 * 4 + 10);  // room for one decoded picture
    auto a = lib->picture("a");
    EXPECT_EQ(lib->pictureCacheBytes(), 100u * 100u * 4u);
    auto b = lib->picture("b");
    EXPECT_EQ(lib->pictureCacheBytes(), 100u * 100u * 4u);
    // Evicted or not, every lookup still gives the right pixels, and earlier copies are untouched.
    EXPECT_EQ(lib->picture("a")->getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(lib->picture("b")->getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(a->getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(1, 1), 0xFF00FF00u);
    // Lowering the budget takes effect at once, with no lookup needed in between.
    lib->setPictureCacheBudget(0);
    EXPECT_EQ(lib->pictureCacheBytes(), 0u);
}

TEST(JsonLibrary, EarlierRootsWin) {
    AssetDir front, back;
    // The same name in two roots is an override and gives no error, unlike the same name twice
    // within one root.
    front.write("library/x.json", R"({"symbols": {"S": {"frames": 2}}})");
    back.write("library/x.json", R"({"symbols": {"S": {"frames": 3}, "OnlyBack": {}}})");
    front.svg("pic", 7, 7);
    back.svg("pic", 9, 9);
    auto lib = std::make_shared<JsonLibrary>(std::vector<fs::path>{front.root(), back.root()});
    EXPECT_EQ(clipOf(lib->createSymbol("S"))->totalFrames(), 2);
    EXPECT_TRUE(lib->hasSymbol("OnlyBack"));
    EXPECT_EQ(lib->picture("pic")->width(), 7);
    EXPECT_TRUE(lib->errors().empty());
}

TEST(JsonLibrary, TreesOutliveTheLibrary) {
    AssetDir dir;
    dir.write("library/l.json", R"({"symbols": {
        "Leaf": {"children": [{"name": "t", "text": {"w": 10, "h": 10}}]},
        "Later": {"frames": 3, "children": [{"name": "ref", "from": 2, "symbol": "Leaf"},
                                            {"name": "inline", "from": 2, "clip": {"children": [{"name": "t", "text": {"w": 5, "h": 5}}]}}]}
    }})");
    auto lib = load(dir);
    auto obj = lib->createSymbol("Later");
    auto* mc = clipOf(obj);
    ASSERT_NE(mc, nullptr);
    // This visit shows that ref can be built while the library lives, so its absence further down
    // comes from the library being gone.
    mc->gotoAndStop(2);
    EXPECT_NE(child(mc, "ref"), nullptr);
    // Frame 1 lies before both children's range, so they are dropped and the next visit has to
    // build them anew.
    mc->gotoAndStop(1);
    LogCapture log;
    // From here the tree has to cope alone: inline's definition travels with the clip, but ref
    // names a symbol that has to be looked up in the library.
    lib.reset();
    mc->gotoAndStop(2);  // built again after the library is gone: no crash, the inline part still comes
    EXPECT_NE(child(mc, "inline"), nullptr);
    EXPECT_EQ(child(mc, "ref"), nullptr);
}

TEST(JsonLibrary, InstallMakesTheAssetRootsLibraryCurrent) {
    AssetDir dir;
    dir.write("library/i.json", R"({"symbols": {"Installed": {"frames": 4}}})");
    // The roots come first, because install takes its folders from AssetRoots.
    AssetRoots::setRoots({dir.root()});
    auto lib = JsonLibrary::install();
    EXPECT_EQ(Library::current(), lib.get());
    ASSERT_TRUE(Library::current()->hasSymbol("Installed"));
    EXPECT_EQ(clipOf(Library::current()->createSymbol("Installed"))->totalFrames(), 4);
    // Library::current() is a plain pointer, so it is cleared while lib is still alive; the roots
    // are reset so that later tests do not see this folder.
    Library::setCurrent(nullptr);
    AssetRoots::reset();
}
