/*
 * Keeps the one installed view and forwards the busy overlay calls to it.
 */
#include "solitaire/commands/service/ServiceCommandView.h"

namespace quor::solitaire {

std::shared_ptr<ServiceCommandView>& ServiceCommandView::installed()
{
    static std::shared_ptr<ServiceCommandView> view;
    return view;
}

void ServiceCommandView::showLoading()
{
    // The copied pointer keeps the view alive even if the slot is reassigned during the call.
    if (const auto view = installed()) {
        view->showLoadingAnim();
    }
}

void ServiceCommandView::hideLoading()
{
    if (const auto view = installed()) {
        view->hideLoadingAnim();
    }
}

} // namespace quor::solitaire
