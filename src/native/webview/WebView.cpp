#include "native/webview/WebView.h"

#include "engine/io/HttpClient.h"
#include "engine/overlay/OverlayText.h"
#include "native/webview/WebLocation.h"
#include "native/widgets/OverlayButton.h"
#include "native/widgets/OverlayTextField.h"
#include "native/widgets/PanelLook.h"

namespace quor::native {

namespace {
constexpr int FirstRedirect = 300;
constexpr int LastRedirect = 399;
constexpr int NotModified = 304;
constexpr int UnreachableError = -1;
constexpr int TooManyRedirectsError = -2;
constexpr int UnsupportedAddressError = -3;
constexpr const char* FormType = "application/x-www-form-urlencoded";

bool isRedirect(int status)
{
    return status >= FirstRedirect && status <= LastRedirect && status != NotModified;
}
} // namespace

WebView::WebView(std::shared_ptr<OverlayItem> stage, display::Rectangle viewPort)
    : _stage(std::move(stage)), _viewPort(viewPort)
{
}

void WebView::onCreate()
{
    _view = create<OverlayRect>(_viewPort.width, _viewPort.height, look::Body);
    _view->setPosition(_viewPort.x, _viewPort.y);
    // Taps on the page are the page's: they never reach what lies beneath it.
    _view->setTappable(true);
    if (auto stage = _stage.lock())
        stage->addChild(_view);
}

void WebView::onDispose()
{
    stop();
    if (_view) {
        _view->removeFromParent();
        _view->dispose();
    }
    onLocationChanging.removeAll();
    onLocationChange.removeAll();
    onLoadComplete.removeAll();
    onError.removeAll();
}

void WebView::loadUrl(const std::string& url)
{
    io::HttpRequest request;
    request.url = url;
    navigate(std::move(request), 0);
}

void WebView::stop()
{
    ++_generation;
    if (auto call = std::exchange(_call, nullptr))
        call->dispose();
}

void WebView::navigate(io::HttpRequest request, int redirects)
{
    stop();
    _location = request.url;
    const auto generation = _generation;
    onLocationChanging.dispatch(request.url);
    // A listener may have taken the address for itself, or closed the view.
    if (isDisposed() || generation != _generation)
        return;
    if (!WebLocation(request.url).isWeb()) {
        fail(UnsupportedAddressError, "this address cannot be shown here");
        return;
    }
    request.maxReplyBytes = MaxPageBytes;
    _call = io::HttpClient::send(std::move(request), bind([this, redirects](const io::HttpResponse& reply) {
        _call = nullptr;
        onReply(reply, redirects);
    }),
        bind([this](const io::HttpError& error) {
            _call = nullptr;
            fail(error.code == 0 ? UnreachableError : error.code, error.description);
        }));
}

void WebView::onReply(const io::HttpResponse& reply, int redirects)
{
    if (isRedirect(reply.status)) {
        const auto next = reply.header("Location");
        if (!next) {
            fail(reply.status, "a redirect without an address");
            return;
        }
        if (redirects >= MaxRedirects) {
            fail(TooManyRedirectsError, "too many redirects");
            return;
        }
        io::HttpRequest request;
        request.url = WebLocation(_location).resolve(*next);
        navigate(std::move(request), redirects + 1);
        return;
    }
    // Error pages are pages too: a refused sign-in comes back as a form with its reason.
    show(WebPage::parse(reply.body));
    onLocationChange.dispatch(_location);
    if (!isDisposed())
        onLoadComplete.dispatch();
}

void WebView::fail(int errorId, std::string text)
{
    onError.dispatch(WebViewError{errorId, std::move(text)});
}

void WebView::submit(std::size_t button)
{
    if (!_page.hasForm)
        return;
    WebLocation::Fields fields;
    for (std::size_t i = 0; i < _page.fields.size(); ++i) {
        const auto& field = _page.fields[i];
        if (!field.name.empty())
            fields.emplace_back(field.name, i < _fields.size() && _fields[i] ? _fields[i]->text() : field.value);
    }
    if (button < _page.buttons.size() && !_page.buttons[button].name.empty())
        fields.emplace_back(_page.buttons[button].name, _page.buttons[button].value);
    io::HttpRequest request;
    const auto target = WebLocation(_location).resolve(_page.action);
    if (_page.method == "POST") {
        request.method = "POST";
        request.url = target;
        request.body = WebLocation::formEncode(fields);
        request.contentType = FormType;
    } else {
        const WebLocation parsed(target);
        request.url = parsed.scheme() + "://" + parsed.host() + parsed.path() + "?" + WebLocation::formEncode(fields);
    }
    navigate(std::move(request), 0);
}

void WebView::clearView()
{
    for (const auto& child : std::vector(_view->children())) {
        _view->removeChild(child);
        child->dispose();
    }
    _fields.clear();
    _buttons.clear();
}

void WebView::show(WebPage page)
{
    _page = std::move(page);
    clearView();
    double top = addHeader(_page.title);
    const double textWidth = _viewPort.width - 2 * look::Padding;
    for (const auto& paragraph : _page.paragraphs) {
        auto text = create<OverlayText>(paragraph, look::TextSize, look::Ink);
        text->setWrap(true);
        text->setAlign(TextAlign::Center);
        text->setSize(textWidth, 0);
        text->setPosition(look::Padding, top);
        _view->addChild(text);
        top += text->height() + look::Gap;
    }
    if (_page.error) {
        auto error = create<OverlayText>(*_page.error, look::TextSize, look::Error);
        error->setWrap(true);
        error->setAlign(TextAlign::Center);
        error->setSize(textWidth, 0);
        error->setPosition(look::Padding, top);
        _view->addChild(error);
        top += error->height() + look::Gap;
    }
    top = addFields(top);
    addButtons(top);
}

double WebView::addHeader(const std::string& title)
{
    auto bar = create<OverlayRect>(_viewPort.width, look::HeaderHeight, look::Header);
    _view->addChild(bar);
    auto text = create<OverlayText>(title, look::TitleSize, look::Title);
    text->setAlign(TextAlign::Center);
    text->setSize(_viewPort.width, 0);
    text->setPosition(0, (look::HeaderHeight - text->height()) / 2);
    bar->addChild(text);
    return look::HeaderHeight + look::Padding;
}

double WebView::addFields(double top)
{
    const double width = _viewPort.width - 2 * look::Padding;
    for (const auto& field : _page.fields) {
        if (field.kind == WebPage::FieldKind::Hidden) {
            _fields.push_back(nullptr);
            continue;
        }
        const auto placeholder = field.placeholder.empty() ? field.name : field.placeholder;
        auto entry = create<OverlayTextField>(width, placeholder, field.kind == WebPage::FieldKind::Password);
        entry->setText(field.value);
        entry->setPosition(look::Padding, top);
        entry->onSubmit.add(*this, bind([this] { submit(0); }));
        _view->addChild(entry);
        _fields.push_back(entry);
        top += entry->height() + look::Gap;
    }
    return top;
}

void WebView::addButtons(double top)
{
    const auto count = _page.buttons.size();
    if (count == 0)
        return;
    const double width = (_viewPort.width - 2 * look::Padding - look::Gap * static_cast<double>(count - 1))
        / static_cast<double>(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto button = create<OverlayButton>(_page.buttons[i].caption, i == 0 ? look::Accept : look::Refuse, width);
        button->setPosition(look::Padding + static_cast<double>(i) * (width + look::Gap), top + look::Gap);
        button->onTap.add(*this, bind([this, i] { submit(i); }));
        _view->addChild(button);
        _buttons.push_back(button);
    }
}

} // namespace quor::native
