#include "rt/device/WebView.hpp"

namespace velmora::rt {

void WebView::loadURL(const std::string& url) {
    m_shown = true;
    m_location = url;
}

void WebView::navigate(const std::string& url) {
    if (!m_shown) return;
    m_location = url;
    // The handler may dispose of the view: it runs on a copy.
    if (auto handler = m_onChange) handler(m_location);
}

void WebView::dispose() {
    m_shown = false;
    m_onChange = nullptr;
}

}  // namespace velmora::rt
