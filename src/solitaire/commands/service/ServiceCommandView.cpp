#include "solitaire/commands/service/ServiceCommandView.h"

namespace quor::solitaire {

std::shared_ptr<ServiceCommandView>& ServiceCommandView::installed()
{
    static std::shared_ptr<ServiceCommandView> view;
    return view;
}

} // namespace quor::solitaire
