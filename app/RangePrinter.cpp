#include "app/RangePrinter.h"

#include "view/MessageBox.h"

#include <gtk/gtk.h>

#include <vector>

namespace vellomy
{
namespace
{

/// While it lives, every GTK print operation that begins printing (the one the toolkit runs for
/// this print) is given the whole page count after the toolkit has given its own, and counts the
/// pages it draws. The toolkit of this version gives GTK the length of the range chosen as the
/// page count, and GTK prints only the pages of the range below that count: 3-5 of 12 printed
/// page 3 alone, and 10-12 nothing at all. GTK takes the count anew in its pagination step,
/// which comes after the toolkit's.
class WholePageCount
{
public:
    explicit WholePageCount(int pages)
        : m_pages(pages), m_class(g_type_class_ref(GTK_TYPE_PRINT_OPERATION)),
          m_beginPrint(g_signal_lookup("begin-print", GTK_TYPE_PRINT_OPERATION)),
          m_hook(
              g_signal_add_emission_hook(m_beginPrint, 0, &WholePageCount::OnBegin, this, nullptr))
    {
    }

    ~WholePageCount()
    {
        g_signal_remove_emission_hook(m_beginPrint, m_hook);
        for (GObject* operation : m_operations)
        {
            g_signal_handlers_disconnect_by_data(operation, this);
            g_object_unref(operation);
        }
        g_type_class_unref(m_class);
    }

    WholePageCount(const WholePageCount&) = delete;
    WholePageCount& operator=(const WholePageCount&) = delete;

    /// Whether printing began: the print dialog was answered.
    bool Began() const { return !m_operations.empty(); }
    int PagesDrawn() const { return m_drawn; }

private:
    static gboolean OnBegin(GSignalInvocationHint*, guint, const GValue* values, gpointer self)
    {
        auto* counting = static_cast<WholePageCount*>(self);
        GObject* operation = G_OBJECT(g_value_get_object(&values[0]));
        counting->m_operations.push_back(G_OBJECT(g_object_ref(operation)));
        g_signal_connect(operation, "paginate", G_CALLBACK(&WholePageCount::OnPaginate), self);
        g_signal_connect(operation, "draw-page", G_CALLBACK(&WholePageCount::OnDrawPage), self);
        return TRUE; // the hook stays until this object goes
    }

    static gboolean OnPaginate(GtkPrintOperation* operation, GtkPrintContext*, gpointer self)
    {
        gtk_print_operation_set_n_pages(operation, static_cast<WholePageCount*>(self)->m_pages);
        return TRUE; // counted
    }

    static void OnDrawPage(GtkPrintOperation*, GtkPrintContext*, gint, gpointer self)
    {
        ++static_cast<WholePageCount*>(self)->m_drawn;
    }

    int m_pages;
    gpointer m_class;
    guint m_beginPrint;
    gulong m_hook;
    std::vector<GObject*> m_operations;
    int m_drawn = 0;
};

} // namespace

wxString RangePrinter::NothingPrintedMessage(int pages)
{
    return pages == 1 ? wxString("Nothing was printed: the pages chosen are not in the document, "
                                 "which has only 1 page.")
                      : wxString::Format("Nothing was printed: the pages chosen are not in the "
                                         "document, which has only %d pages.",
                                         pages);
}

bool RangePrinter::Print(wxWindow* parent, wxPrintDialogData& data, wxPrintout& printout,
                         bool prompt)
{
    int firstPage = 0, lastPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&firstPage, &lastPage, &from, &to);
    wxPrinter printer(&data);
    WholePageCount counting(lastPage);
    printer.Print(parent, &printout, prompt);
    if (counting.Began() && counting.PagesDrawn() == 0)
        MessageBox::Show(NothingPrintedMessage(lastPage), "Print", wxOK | wxCENTRE, parent);
    return counting.PagesDrawn() > 0;
}

} // namespace vellomy
