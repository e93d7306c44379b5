#pragma once
// Finding a part of a GTK dialog that the toolkit does not expose.
#include <gtk/gtk.h>

namespace vellomy
{

/// The widget within `within` (the widget itself, its children and the dialog's own internal
/// parts) that GTK's description of the dialog names `name`; null when there is none.
GtkWidget* FindNamedGtkWidget(GtkWidget* within, const char* name);

} // namespace vellomy
