#pragma once
#include <string>
#include <vector>

#include "org/core/loader/ILoader.hpp"

namespace velmora {

// One numbered load queue: loaders wait, run (at most maxTread at once) and are moved to the
// loaded list by their result handler. The queue never advances on its own.
class AbcLoaderQueue {
public:
    int maxTread = 1;
    std::vector<ILoaderPtr> waitingGroup;
    std::vector<ILoaderPtr> onLoadGroup;
    std::vector<ILoaderPtr> loadedGroup;
    std::vector<ILoaderPtr> errLoadGroup;

    // Appends to the waiting list and admits the head when a slot is free (without starting it).
    void addLoad(const ILoaderPtr& loader);
    // Starts every admitted loader not started yet.
    void startQueue();
    void removeLoaded(const ILoaderPtr& loader);
    void removeLoaded(const ILoader* loader);
    // Admits the next waiting loader when a slot is free, then startQueue().
    void loadNext();
    bool isLoadComplete() const { return waitingGroup.empty() && onLoadGroup.empty(); }
    void stopAllLoad();
    void addErrLoad(const ILoaderPtr& loader) { errLoadGroup.push_back(loader); }
    ILoaderPtr getLoaderByURL(const std::string& url) const;
    // The data of the first loaded loader with that address; null when there is none.
    const std::vector<std::uint8_t>* getDataByURL(const std::string& url) const;
    bool hasLoader(const ILoader* loader) const;
    // (loaded + failed) / (all); NaN for an empty queue.
    double getProgress() const;
    // Replaces every loaded entry with the same address by this loader, or appends it.
    void addLoadedGroup(const ILoaderPtr& loader);
    // Restarts the loaded loader with that address; false when there is none.
    bool onTempload(const std::string& url);

private:
    void admit();
};

}  // namespace velmora
