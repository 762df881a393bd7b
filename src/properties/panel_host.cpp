#include "properties/panel_host.h"

#include "core/program.h"

namespace pelvanto {

// Built on first call; every caller gets the same host.
PanelHost& panelHost() {
    static PanelHost host;
    return host;
}

}  // namespace pelvanto
