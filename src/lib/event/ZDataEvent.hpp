#pragma once
#include <string>

#include "lib/data/DataValue.hpp"
#include "lib/event/ZEvent.hpp"

namespace velmora {

// An event of the data library; its payload, when it has one, is a DataValue.
class ZDataEvent : public ZEvent {
public:
    explicit ZDataEvent(std::string type, DataValue data = {}, bool bubbles = false, bool cancelable = false)
        : ZEvent(std::move(type), std::move(data), bubbles, cancelable) {}

    // The payload (none when the event carries none).
    DataValue value() const {
        const auto* v = std::any_cast<DataValue>(&data());
        return v ? *v : DataValue();
    }

    static constexpr const char* DATA_COMPLETE = "dataComplete";
    static constexpr const char* DATA_ERROR = "dataError";
    static constexpr const char* DATASOURCE_ALL_READY = "datasourceAllReady";
    static constexpr const char* DATASOURCE_DATA_UPDATE = "datasourceDataUpdate";
    static constexpr const char* DATALOADER_DATA_COMPLETE = "dataloaderDataComplete";
};

}  // namespace velmora
