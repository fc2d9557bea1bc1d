// Entry point of the client: parses the command line and hands over to the application shell.
#include <cstdio>
#include <string>

#include "org/core/Main.hpp"
#include "rt/app/AppOptions.hpp"
#include "rt/app/Application.hpp"
#include "rt/app/DemoScene.hpp"
#include "rt/automation/Driver.hpp"
#include "rt/automation/ScriptRunner.hpp"
#include "rt/base/WorldRegistry.hpp"

int main(int argc, char** argv) {
    using namespace velmora::rt;
    const std::string program = argc > 0 ? argv[0] : "velmora";
    auto parsed = AppOptions::parse(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s\n%s", parsed.message().c_str(), AppOptions::usage(program).c_str());
        return 2;
    }
    if (parsed->help) {
        std::fputs(AppOptions::usage(program).c_str(), stdout);
        return 0;
    }
    Application app(*parsed);
    const int code = [&] {
        if (app.options().demo)
            DemoScene::install(app);
        else
            velmora::Main::start(app);
        if (app.options().script) {
            automation::Driver driver(app);
            automation::ScriptRunner runner(driver, app.options().outDir);
            if (auto failure = runner.runFile(*app.options().script)) {
                std::fprintf(stderr, "script failed at %s\n", failure->describe().c_str());
                return 1;
            }
            std::printf("script passed: %zu steps\n", runner.stepsRun());
            return 0;
        }
        return app.run();
    }();
    // The game's objects go while the application still stands, not in static destruction (where
    // the order between them is undefined).
    if (app.options().demo) WorldRegistry::resetAll();
    else velmora::Main::stop(app);
    return code;
}
