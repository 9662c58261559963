#pragma once

#include "engine/display/Geometry.h"
#include "engine/io/HttpTypes.h"
#include "engine/overlay/OverlayRect.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"
#include "native/webview/WebPage.h"

#include <memory>
#include <string>
#include <vector>

namespace quor::io {
class HttpCall;
}

namespace quor::native {

class OverlayButton;
class OverlayTextField;

struct WebViewError {
    int errorId = 0;
    std::string text;
};

/// A small web view for sign-in pages, drawn on the overlay inside a rectangle of the stage. It
/// shows a page's heading, paragraphs and first form, with native fields and buttons, submits the
/// form and follows redirects. There is no script, style or picture.
///
/// Each address it is about to load is announced by onLocationChanging first: a listener that
/// wants the address for itself (a redirect carrying a code) calls stop() or disposes the view,
/// and nothing is loaded. A page shown raises onLocationChange and then onLoadComplete; an address
/// that cannot be reached, a page too large and a redirect loop raise onError.
class WebView : public Object {
public:
    static constexpr int MaxRedirects = 10;
    static constexpr std::size_t MaxPageBytes = std::size_t{256} << 10;

    WebView(std::shared_ptr<OverlayItem> stage, display::Rectangle viewPort);

    Signal<const std::string&> onLocationChanging;
    Signal<const std::string&> onLocationChange;
    Signal<> onLoadComplete;
    Signal<const WebViewError&> onError;

    void loadUrl(const std::string& url);
    /// Forgets the address being loaded, if any; the page shown stays.
    void stop();
    /// The address of the page shown, or of the one being loaded.
    const std::string& location() const { return _location; }
    const WebPage& page() const { return _page; }
    const display::Rectangle& viewPort() const { return _viewPort; }
    /// The item drawn on the stage.
    std::shared_ptr<OverlayItem> view() const { return _view; }
    const std::vector<std::shared_ptr<OverlayTextField>>& fields() const { return _fields; }
    const std::vector<std::shared_ptr<OverlayButton>>& buttons() const { return _buttons; }
    /// Sends the form as the button of that index would.
    void submit(std::size_t button);

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void navigate(io::HttpRequest request, int redirects);
    void onReply(const io::HttpResponse& reply, int redirects);
    void fail(int errorId, std::string text);
    void show(WebPage page);
    void clearView();
    double addHeader(const std::string& title);
    double addFields(double top);
    void addButtons(double top);

    std::weak_ptr<OverlayItem> _stage;
    display::Rectangle _viewPort;
    std::shared_ptr<OverlayRect> _view;
    std::shared_ptr<io::HttpCall> _call;
    std::string _location;
    /// Moves on with every load and every stop, so that a load can tell it was overtaken.
    std::uint64_t _generation = 0;
    WebPage _page;
    std::vector<std::shared_ptr<OverlayTextField>> _fields;
    std::vector<std::shared_ptr<OverlayButton>> _buttons;
};

} // namespace quor::native
