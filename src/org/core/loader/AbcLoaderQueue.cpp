/*
 * Moves loaders between the waiting, running, loaded and failed lists. addLoad only queues and
 * admits; startQueue or loadNext must be called to start anything, and a handler must call
 * removeLoaded to free a slot.
 */
#include "org/core/loader/AbcLoaderQueue.hpp"

#include <algorithm>
#include <limits>

#include "rt/base/Log.hpp"

namespace velmora {
namespace {
bool holds(const std::vector<ILoaderPtr>& list, const ILoader* l) {
    return std::any_of(list.begin(), list.end(), [&](const ILoaderPtr& p) { return p.get() == l; });
}
}  // namespace

void AbcLoaderQueue::admit() {
    // Admits at most one loader per call. With maxTread 2, three addLoad calls put two loaders in
    // onLoadGroup and leave the third waiting.
    if (!waitingGroup.empty() && static_cast<int>(onLoadGroup.size()) < maxTread) {
        onLoadGroup.push_back(waitingGroup.front());
        waitingGroup.erase(waitingGroup.begin());
    }
}

void AbcLoaderQueue::addLoad(const ILoaderPtr& loader) {
    waitingGroup.push_back(loader);
    admit();
}

void AbcLoaderQueue::startQueue() {
    std::vector<ILoaderPtr> running = onLoadGroup;  // startLoad may run handlers that change the list
    for (auto& l : running)
        if (!l->isloading()) l->startLoad();
}

void AbcLoaderQueue::removeLoaded(const ILoader* loader) {
    auto it = std::find_if(onLoadGroup.begin(), onLoadGroup.end(),
                           [&](const ILoaderPtr& p) { return p.get() == loader; });
    // A loader that is not running is ignored, so a repeated call adds no duplicate.
    if (it == onLoadGroup.end()) return;
    // Copied before the erase, which destroys the list's own pointer and could otherwise free the
    // loader.
    ILoaderPtr keep = *it;
    onLoadGroup.erase(it);
    loadedGroup.push_back(std::move(keep));
}

void AbcLoaderQueue::removeLoaded(const ILoaderPtr& loader) { removeLoaded(loader.get()); }

void AbcLoaderQueue::loadNext() {
    admit();
    startQueue();
}

void AbcLoaderQueue::stopAllLoad() {
    for (auto& l : onLoadGroup) l->stopLoad();
    // Stopped loaders are dropped from the queue, not put back to wait; waitingGroup is untouched.
    onLoadGroup.clear();
}

ILoaderPtr AbcLoaderQueue::getLoaderByURL(const std::string& url) const {
    for (auto& l : loadedGroup)
        if (l->url() == url) return l;
    return nullptr;
}

const std::vector<std::uint8_t>* AbcLoaderQueue::getDataByURL(const std::string& url) const {
    ILoaderPtr l = getLoaderByURL(url);
    // Points into the loader's own storage, so it must not be used after that loader is gone.
    return l ? &l->bytes() : nullptr;
}

bool AbcLoaderQueue::hasLoader(const ILoader* loader) const {
    return holds(waitingGroup, loader) || holds(onLoadGroup, loader) || holds(loadedGroup, loader) ||
           holds(errLoadGroup, loader);
}

double AbcLoaderQueue::getProgress() const {
    double done = double(loadedGroup.size() + errLoadGroup.size());
    double all = double(onLoadGroup.size() + loadedGroup.size() + errLoadGroup.size() + waitingGroup.size());
    // Two loaded, one failed, one running and four waiting give 3 / 8 = 0.375; a running loader's
    // partial progress does not count.
    return all == 0 ? std::numeric_limits<double>::quiet_NaN() : done / all;
}

void AbcLoaderQueue::addLoadedGroup(const ILoaderPtr& loader) {
    bool replaced = false;
    // The loop does not stop at the first match, so duplicates of an address are all replaced.
    for (auto& l : loadedGroup) {
        if (l->url() == loader->url()) {
            l = loader;
            replaced = true;
        }
    }
    if (!replaced) loadedGroup.push_back(loader);
}

bool AbcLoaderQueue::onTempload(const std::string& url) {
    ILoaderPtr l = getLoaderByURL(url);
    if (!l) {
        rt::logError("loader", url + "对象不存在!");
        return false;
    }
    // The loader stays in loadedGroup while it reloads and takes no maxTread slot.
    l->startLoad();
    return true;
}

}  // namespace velmora
