// The plain HTTP pages: remote configuration, pictures by name, account-name check and registration.
#include "ServerHarness.hpp"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace velmora;
using namespace velmora::server;
using namespace velmora::server::test;

TEST(ServerPages, RemoteConfigurationNamesThisServer) {
    ServerHarness s;
    // Both paths have to give the same configuration.
    for (const char* path : {"/vmr/serverConfig.xml", "/serverConfig.xml"}) {
        auto res = s.http().Get(path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(res->body.c_str()));
        pugi::xml_node root = doc.document_element();
        // The entry marked using="1" must carry the port this harness got, so a number fixed in
        // the configuration would fail.
        pugi::xml_node server = root.child("servers").find_child_by_attribute("server", "using", "1");
        ASSERT_TRUE(server);
        EXPECT_STREQ(server.attribute("ip").value(), "127.0.0.1");
        EXPECT_EQ(server.attribute("port").as_int(), s.port());
        std::string img = root.child("imgUrlServer").attribute("serverName").value();
        EXPECT_EQ(img, "http://127.0.0.1:" + std::to_string(s.port()) + "/vmr/img/");
        EXPECT_STREQ(root.child("debugMode").attribute("enabled").value(), "0");
    }
}

TEST(ServerPages, PicturesByPlainNameOnly) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("velmora_pictures_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "h_001.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
    std::ofstream(dir / "banner.png", std::ios::binary) << "\x89PNG\r\n\x1a\nfake";
    // Lies beside the picture folder. Its text is the marker looked for in each reply body below.
    std::ofstream(dir.parent_path() / "secret.png") << "outside";
    ServerOptions o;
    // Set before the harness is built, since the harness takes the options in its constructor.
    o.picturesDir = dir;
    ServerHarness s(o);
    struct Case {
        const char* path;
        int status;
        const char* type;
    };
    // 400 is for a name that reaches the picture route but is not acceptable, such as a leading
    // dot or a zero byte. 404 is for a missing picture or a path that no route takes. A null type
    // leaves the content type unchecked.
    const std::vector<Case> cases = {
        {"/vmr/img/h_001.png", 200, "image/svg+xml"},  // asked as PNG, served as the SVG that exists
        {"/vmr/img/banner.png", 200, "image/png"},
        {"/vmr/img/missing.png", 404, nullptr},
        {"/vmr/img/..%2Fsecret.png", 404, nullptr},  // decoded to a path: no route matches
        {"/vmr/img/.hidden", 400, nullptr},
        {"/vmr/img/a%00b.png", 400, nullptr},
        {"/vmr/img/../secret.png", 404, nullptr},  // no route outside the picture folder
    };
    for (const Case& c : cases) {
        auto res = s.http().Get(c.path);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path;
        if (c.type) {
            EXPECT_EQ(res->get_header_value("Content-Type"), c.type) << c.path;
        }
        EXPECT_EQ(res->body.find("outside"), std::string::npos) << c.path;
    }
    fs::remove_all(dir);
    // This file is outside the folder, so remove_all above does not take it along.
    fs::remove(dir.parent_path() / "secret.png");
}

// Links in the picture folder: one that resolves outside it (or to a folder) is not followed; one to a
// picture inside it is served.
TEST(ServerPages, PictureLinksOutOfTheFolderAreNotFollowed) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("velmora_picture_links_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, because create_symlink
    // throws when the link already exists.
    fs::remove_all(root);
    const fs::path dir = root / "pictures";
    // A folder named like a picture; the call creates the picture folder above it as well.
    fs::create_directories(dir / "folder.png");
    std::ofstream(root / "outside.png") << "outside";
    std::ofstream(dir / "real.png", std::ios::binary) << "\x89PNG\r\n\x1a\ninside";
    // Four kinds of link: absolute to a system file, absolute to the file beside the folder, the
    // same file by a relative path, which resolves from the link's own folder, and one that stays
    // inside.
    fs::create_symlink("/etc/passwd", dir / "passwd.png");
    fs::create_symlink(root / "outside.png", dir / "up.png");
    fs::create_symlink("../outside.png", dir / "relative.png");
    fs::create_symlink("real.png", dir / "alias.png");
    ServerOptions o;
    o.picturesDir = dir;
    ServerHarness s(o);
    const std::vector<std::pair<const char*, int>> cases = {
        {"/vmr/img/passwd.png", 404}, {"/vmr/img/up.png", 404},   {"/vmr/img/relative.png", 404},
        {"/vmr/img/folder.png", 404}, {"/vmr/img/alias.png", 200}, {"/vmr/img/real.png", 200},
    };
    for (const auto& [path, status] : cases) {
        auto res = s.http().Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, status) << path;
        // The bodies are searched as well as the status, so a refusal that still carried the
        // linked file's text would fail. "root:" stands for the system file.
        EXPECT_EQ(res->body.find("root:"), std::string::npos) << path;
        EXPECT_EQ(res->body.find("outside"), std::string::npos) << path;
        if (status == 200) {
            EXPECT_NE(res->body.find("inside"), std::string::npos) << path;
        }
    }
    fs::remove_all(root);
}

TEST(ServerPages, AccountNameCheckAndRegistration) {
    ServerHarness s;
    // The lambda returns a value, so it cannot use ASSERT. Without a response it parses "{}", and
    // the comparison at the caller fails instead of a null pointer being read.
    auto verify = [&](const std::string& name) {
        auto res = s.http().Get(("/vmr/verify?name=" + name).c_str());
        EXPECT_TRUE(res);
        return nlohmann::json::parse(res ? res->body : "{}");
    };
    auto reg = [&](const std::string& name, const std::string& pw, const std::string& pw2) {
        httplib::Params form{{"name", name}, {"password", pw}, {"repassword", pw2}, {"user_agree", "1"},
                             {"needCaptcha", "N"}, {"f", "1"}};
        auto res = s.http().Post("/vmr/register", form);
        EXPECT_TRUE(res);
        return nlohmann::json::parse(res ? res->body : "{}");
    };
    // Has to run before the registrations: the same question is asked again at the end and must
    // then say "N".
    EXPECT_EQ(verify("player_1")["valid"], "Y");
    EXPECT_EQ(verify("bad")["valid"], "N");
    // Three refusals, each for one reason: unequal passwords, a capital letter in the name, a
    // password of five characters. The success that follows with the same name shows that none of
    // them took it.
    EXPECT_EQ(reg("player_1", "secret12", "secret13")["result"], "false");
    EXPECT_EQ(reg("Player_1", "secret12", "secret12")["result"], "false");
    EXPECT_EQ(reg("player_1", "short", "short")["result"], "false");
    EXPECT_EQ(reg("player_1", "secret12", "secret12")["result"], "true");
    // The password is valid here, so the taken name is what gives the refusal and its code.
    auto again = reg("player_1", "other123", "other123");
    EXPECT_EQ(again["result"], "false");
    EXPECT_EQ(again["error_code"], "10203");
    EXPECT_EQ(verify("player_1")["valid"], "N");

    // The password is stored hashed, and the name/password login takes it.
    std::string stored = s.server().service().withDatabase([](Database& db) {
        SQLite::Statement& st = db.prepare("SELECT password_hash FROM web_accounts WHERE name = 'player_1'");
        st.executeStep();
        return st.getColumn(0).getString();
    });
    EXPECT_EQ(stored.find("secret12"), std::string::npos);
    // A wrong password is an error of this one call, not of the batch, so the reply is still of
    // kind Results.
    auto wrong = s.login({call("acccountNewLogin", {"player_1", "secret99"})});
    ASSERT_EQ(wrong.kind, RpcBatchCodec::Reply::Kind::Results);
    EXPECT_TRUE(wrong.results[0].isError());
    auto right = s.login({call("acccountNewLogin", {"player_1", "secret12"})});
    ASSERT_EQ(right.kind, RpcBatchCodec::Reply::Kind::Results);
    ASSERT_EQ(right.results[0].size(), 6u);
    EXPECT_NE(right.results[0][0].text(), "-1");
    // 1 marks a real account, where a device-only guest account has 0.
    EXPECT_EQ(right.results[0][5].asInt(), 1);
}

TEST(ServerPages, FacebookRoadBindsTheIdOnRegistration) {
    ServerHarness s;
    const std::string dev = "device-facebook";
    WireValue::Array fbLogin = {"fb-1001", "ipad", "ios", dev, "velmora::1.0.0", "", "", "", "", ""};
    // The id is unknown, so the answer is "-1", yet the call is needed. The registration below
    // passes the device and no Facebook id, so the server can bind the id only from this earlier
    // login.
    auto none = s.login({call("faceIDLogin", fbLogin)});
    ASSERT_EQ(none.kind, RpcBatchCodec::Reply::Kind::Results);
    EXPECT_EQ(none.results[0][0].text(), "-1");
    auto reg = s.login({call("acccountRegist", {"Face Book", "", "ipad", "ios", dev})});
    ASSERT_EQ(reg.kind, RpcBatchCodec::Reply::Kind::Results);
    ASSERT_EQ(reg.results[0].size(), 2u);
    auto found = s.login({call("faceIDLogin", fbLogin)});
    // The same arguments that gave "-1" before now find the account just registered.
    EXPECT_EQ(found.results[0][0].text(), reg.results[0][0].text());
    EXPECT_EQ(found.results[0][4].asInt(), 1);  // bound
    EXPECT_EQ(found.results[0][5].asInt(), 1);  // real
    EXPECT_EQ(found.results[0][3].asInt(), 1);  // binding gift waiting
    // A registration without a Facebook login before it is refused.
    auto orphan = s.login({call("acccountRegist", {"Nobody", "", "ipad", "ios", "device-none"})});
    EXPECT_TRUE(orphan.results[0].isError());
}

TEST(ServerPages, StartFailsClearlyOnBadContent) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("velmora_badcontent_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The whole content is copied first and one file is then overwritten, so world.json is the
    // single difference from content the server can start with.
    for (const auto& e : fs::directory_iterator(VELMORA_SERVER_CONTENT)) fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
    std::ofstream(dir / "world.json") << "{\"lands\": []}";
    ServerOptions o;
    o.contentDir = dir;
    o.port = 0;
    Server server(o);
    // A failed start returns 0 in place of a port, and the reasons are read from errors().
    EXPECT_EQ(server.start(), 0);
    bool named = false;
    // One message that names the file is enough; its wording and the number of messages are left
    // open.
    for (const auto& e : server.errors()) named = named || e.find("world.json") != std::string::npos;
    EXPECT_TRUE(named);
    fs::remove_all(dir);
}
