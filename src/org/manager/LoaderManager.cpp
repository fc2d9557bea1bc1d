/*
 * Builds loaders and files them in numbered queues, which do the actual loading. Registration
 * creates a queue on first use, while starting, advancing and finishing look it up and leave an
 * unknown number alone. A handler reports back with its own loader, and taking that loader off the
 * queue is what makes room for the next.
 */
#include "org/manager/LoaderManager.hpp"

#include "org/core/loader/AbcLoaderBinary.hpp"
#include "org/core/loader/AbcLoaderText.hpp"
#include "rt/base/Log.hpp"
#include "rt/base/WorldRegistry.hpp"

namespace velmora {

// The function-local static exists from the first call on, so a factory can be installed at any
// point of start-up. The second static makes the registration run once.
LoaderManager::SoundLoaderFactory& LoaderManager::soundFactory() {
    static SoundLoaderFactory f;
    [[maybe_unused]] static const bool registered =
        rt::WorldRegistry::keepValue("sound loader factory", f, SoundLoaderFactory{});
    return f;
}

ILoaderPtr LoaderManager::registerLoadQueueHandler(LoaderKind kind, const std::string& url,
                                                   AbcResponder::Callback onResult, AbcResponder::Callback onFault,
                                                   const std::string& name, int queue) {
    auto responder = std::make_shared<AbcResponder>(std::move(onResult), std::move(onFault));
    ILoaderPtr loader;
    switch (kind) {
        case LoaderKind::Text: loader = std::make_shared<AbcLoaderText>(url, responder, name); break;
        case LoaderKind::Binary: loader = std::make_shared<AbcLoaderBinary>(url, responder, name); break;
        case LoaderKind::Sound:
            // Without an installed factory the loader stays null, which is logged below and
            // returned as null, with nothing queued.
            if (soundFactory()) loader = soundFactory()(url, responder, name);
            break;
    }
    if (!loader) {
        rt::logError("loader", "no loader for " + url);
        return nullptr;
    }
    // Indexing creates the queue if the number is new; this is what later lets startLoadQueue find
    // it.
    m_queues[queue].addLoad(loader);
    return loader;
}

bool LoaderManager::startLoadQueue(int queue, int parallel) {
    auto it = m_queues.find(queue);
    if (it == m_queues.end()) {
        rt::logError("loader", "没有该加载队列!");
        return false;
    }
    // The limit is set before the start, so the first batch already respects it.
    it->second.maxTread = parallel;
    it->second.startQueue();
    return true;
}

// For a handler that has just registered more files: unlike finishLoad it does not tell whether
// the queue has run empty.
void LoaderManager::loadNextInQueue(const ILoader& loader, int queue) {
    auto it = m_queues.find(queue);
    if (it == m_queues.end()) return;
    it->second.removeLoaded(&loader);
    it->second.loadNext();
}

bool LoaderManager::finishLoad(const ILoader& loader, int queue) {
    auto it = m_queues.find(queue);
    if (it == m_queues.end()) return false;
    // The loader goes first, so that the check below looks at what remains without it.
    it->second.removeLoaded(&loader);
    if (it->second.isLoadComplete()) return true;
    it->second.loadNext();
    return false;
}

// The pointer leads into the map and stays valid when other queues are added. Null means the
// number was never registered.
AbcLoaderQueue* LoaderManager::getLoaderQueue(int queue) {
    auto it = m_queues.find(queue);
    return it == m_queues.end() ? nullptr : &it->second;
}

// Queues are searched in ascending number, so the lowest one holding the loader is returned, or -1
// if none does.
int LoaderManager::getLoaderQueueType(const ILoader& loader) const {
    for (const auto& [n, q] : m_queues)
        if (q.hasLoader(&loader)) return n;
    return -1;
}

ILoaderPtr LoaderManager::getLoader(const std::string& url) const {
    for (const auto& [n, q] : m_queues)
        if (auto l = q.getLoaderByURL(url)) return l;
    return nullptr;
}

// Always uses queue 1, creating it if needed.
void LoaderManager::addLoadedGroup(const ILoaderPtr& loader) { m_queues[1].addLoadedGroup(loader); }

}  // namespace velmora
