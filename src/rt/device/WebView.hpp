#pragma once
#include <functional>
#include <string>

namespace velmora::rt {

// A web page over the stage in a given rectangle. This build carries no browser engine: the view
// keeps its place and address, and an address change (a page's redirect on a device; `navigate`
// here, which tests and scripts drive) is reported to the location handler as the device would.
class WebView {
public:
    struct ViewPort {
        double x = 0, y = 0, width = 0, height = 0;
    };
    using LocationHandler = std::function<void(const std::string& location)>;

    void setViewPort(const ViewPort& port) { m_port = port; }
    const ViewPort& viewPort() const { return m_port; }
    // Shows the view and loads the address; the handler hears every later change of address.
    void loadURL(const std::string& url);
    void onLocationChange(LocationHandler handler) { m_onChange = std::move(handler); }
    // The page moved to another address. Ignored once the view is disposed.
    void navigate(const std::string& url);
    const std::string& location() const { return m_location; }
    bool shown() const { return m_shown; }
    // Takes the view off the stage; it reports nothing afterwards.
    void dispose();

private:
    ViewPort m_port;
    std::string m_location;
    LocationHandler m_onChange;
    bool m_shown = false;
};

}  // namespace velmora::rt
