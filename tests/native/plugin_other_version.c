/* A library that speaks another version of the plug-in interface: the run
 * time must refuse it (the test suite builds it beside the example). */
#include <qozlet/plugin.h>

static const QozletPluginV1 plugin = {QOZLET_PLUGIN_ABI + 1, 0, 0, 0, 0, 0, 0};

__attribute__((visibility("default"))) const QozletPluginV1 *qozlet_plugin_v1(void)
{
    return &plugin;
}
