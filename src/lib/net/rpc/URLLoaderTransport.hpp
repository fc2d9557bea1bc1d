#pragma once
#include <memory>

#include "lib/net/rpc/ZRPCTransport.hpp"
#include "rt/net/URLLoader.hpp"

namespace velmora {

// The transport over the platform's URL loader (events arrive from rt::net::pollNetwork()).
class URLLoaderTransport : public ZRPCTransport {
public:
    URLLoaderTransport();
    ~URLLoaderTransport() override;
    void post(const rt::URLRequest& request, Handlers handlers) override;
    void close() override;

private:
    rt::URLLoader m_loader;
    Handlers m_handlers;
};

}  // namespace velmora
