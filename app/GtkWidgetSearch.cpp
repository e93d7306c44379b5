/*
 * Searches a GTK widget tree depth first for a builder name, with one struct carrying the name in
 * and the first match out through the untyped callback pointer.
 */
#include "app/GtkWidgetSearch.h"

#include <cstring>

namespace vellomy
{

namespace
{
struct Search
{
    const char* name;
    GtkWidget* found;
};

void Look(GtkWidget* widget, gpointer data)
{
    auto* search = static_cast<Search*>(data);
    // gtk_container_forall cannot be broken off, so calls still due after a match end here.
    if (search->found)
        return;
    const char* own =
        GTK_IS_BUILDABLE(widget) ? gtk_buildable_get_name(GTK_BUILDABLE(widget)) : nullptr;
    if (own && std::strcmp(own, search->name) == 0)
        search->found = widget;
    else if (GTK_IS_CONTAINER(widget)) // forall, not foreach: the internal parts too
        gtk_container_forall(GTK_CONTAINER(widget), &Look, data);
}
} // namespace

GtkWidget* FindNamedGtkWidget(GtkWidget* within, const char* name)
{
    Search search{name, nullptr};
    Look(within, &search);
    return search.found;
}

} // namespace vellomy
