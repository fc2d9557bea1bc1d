#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "org/core/Singleton.hpp"
#include "org/interfaces/IManager.hpp"
#include "org/core/loader/AbcLoaderQueue.hpp"
#include "org/core/loader/AbcResponder.hpp"

namespace velmora {

enum class LoaderKind { Text, Binary, Sound };

// The numbered load queues of start-up, and the creation of loaders with their responders.
class LoaderManager : public Singleton<LoaderManager>, public IManager {
public:
    explicit LoaderManager(Token) {}
    void initialize() override {}

    // Creates a loader of the kind for the address, with a responder whose result and fault are
    // the given handlers (defaults otherwise), and adds it to the numbered queue. Nothing starts.
    ILoaderPtr registerLoadQueueHandler(LoaderKind kind, const std::string& url,
                                        AbcResponder::Callback onResult = {}, AbcResponder::Callback onFault = {},
                                        const std::string& name = "", int queue = 1);
    // Starts the queue with the given parallelism; false (and a logged error) for a queue that
    // was never registered.
    bool startLoadQueue(int queue = 1, int parallel = 1);
    void loadNextInQueue(const ILoader& loader, int queue = 1);
    // The start-up handlers' rule: takes the loader off the queue, then either loads the next one
    // or, when nothing is left, answers true (the caller announces the end of the queue).
    bool finishLoad(const ILoader& loader, int queue = 1);
    AbcLoaderQueue* getLoaderQueue(int queue = 1);
    int getLoaderQueueType(const ILoader& loader) const;
    ILoaderPtr getLoader(const std::string& url) const;
    void addLoadedGroup(const ILoaderPtr& loader);

    // Creates the loader of a kind; sound loaders come from the factory the sound manager installs.
    using SoundLoaderFactory =
        std::function<ILoaderPtr(const std::string& url, std::shared_ptr<AbcResponder>, const std::string& name)>;
    static void setSoundLoaderFactory(SoundLoaderFactory f) { soundFactory() = std::move(f); }

private:
    static SoundLoaderFactory& soundFactory();
    std::map<int, AbcLoaderQueue> m_queues;
};

}  // namespace velmora
