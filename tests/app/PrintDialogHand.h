#pragma once
// A user's hand on GTK's own print dialog, from the dialog's own loop: the toolkit does not say
// what the native dialog shows, so the hand asks GTK.
#include "app/GtkWidgetSearch.h"
#include "support/GtkPrintDialog.h"

#include <wx/stopwatch.h>
#include <wx/string.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <cstring>

namespace vellomy::test
{

/// Prints from the next print dialog shown to the "Print to File" printer as a PDF file: the
/// printer and the file are given through the dialog's settings (as its printer list and file
/// button would take them); then, as a person would once the dialog has the keyboard, the hand
/// clicks "Pages", types the range into its field and clicks Print. An empty range prints all
/// pages, unless the hand is to empty the field: it then clicks "Pages", clears the field and
/// clicks Print. A hand told which sheets to print (OnlyPrint) clicks the Page Setup tab before
/// Print, opens "Only print" and clicks the item. A dialog still open 30 s after it showed is
/// cancelled, so that a lost step fails the test instead of hanging it.
class PrintDialogHand
{
public:
    /// How the hand answers an empty range.
    enum class Empty
    {
        AllPages,
        PagesField,
    };

    PrintDialogHand(const wxString& range, const wxString& pdf, Empty empty = Empty::AllPages)
        : m_range(range), m_pdf(pdf), m_choosesPages(!range.empty() || empty == Empty::PagesField)
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
        m_timer.Start(20);
    }
    PrintDialogHand(const PrintDialogHand&) = delete;
    PrintDialogHand& operator=(const PrintDialogHand&) = delete;

    /// Before Print, "Only print" is set to the item `sheets` ("Even sheets", say) by hand.
    void OnlyPrint(const wxString& sheets) { m_sheets = sheets; }

    /// Whether Print was clicked.
    bool Printed() const { return m_stage == Stage::Printed; }
    /// Whether the dialog had to be cancelled: the hand's steps did not end it.
    bool StillOpen() const { return m_stillOpen; }

private:
    enum class Stage
    {
        WaitingForDialog,
        ChoosingPrinter,
        ChoosingPages,
        Typing,
        ChoosingTab,
        OpeningSheets,
        ChoosingSheets,
        Printed,
    };

    void Step()
    {
        GtkWidget* dialog = test::ShownPrintDialog();
        if (!dialog || m_stage == Stage::Printed || m_stillOpen)
            return;
        if (m_stage == Stage::WaitingForDialog)
        {
            m_sinceShown.Start();
            test::ChoosePrintToPdf(GTK_PRINT_UNIX_DIALOG(dialog), m_pdf);
            m_stage = Stage::ChoosingPrinter;
        }
        else if (m_sinceShown.Time() > 30000)
        {
            m_stillOpen = true;
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        }
        else if (m_stage == Stage::ChoosingPrinter && PrintsToFile(GTK_PRINT_UNIX_DIALOG(dialog)) &&
                 gtk_window_has_toplevel_focus(GTK_WINDOW(dialog)))
        {
            if (!m_choosesPages)
                ClickPrintOrSheets(dialog);
            else
            {
                m_stage = Stage::ChoosingPages; // the click lets timers run while it goes
                ClickOn(FindNamedGtkWidget(dialog, "page_range_radio"));
            }
        }
        else if (m_stage == Stage::ChoosingPages &&
                 gtk_toggle_button_get_active(
                     GTK_TOGGLE_BUTTON(FindNamedGtkWidget(dialog, "page_range_radio"))))
        {
            m_stage = Stage::Typing;
            ClickOn(FindNamedGtkWidget(dialog, "page_range_entry"));
            m_hand.Char('a', wxMOD_CONTROL);
            if (m_range.empty())
                m_hand.Char(WXK_BACK);
            else
                m_hand.Text(m_range.utf8_str());
        }
        else if (m_stage == Stage::Typing &&
                 wxString::FromUTF8(gtk_entry_get_text(
                     GTK_ENTRY(FindNamedGtkWidget(dialog, "page_range_entry")))) == m_range)
            ClickPrintOrSheets(dialog);
        else
            StepOnSheets(dialog);
    }

    /// Clicks Print, or first the Page Setup tab when the hand is to choose the sheets.
    void ClickPrintOrSheets(GtkWidget* dialog)
    {
        if (m_sheets.empty())
            return ClickPrint(dialog);
        m_stage = Stage::ChoosingTab;
        ClickOn(FindNamedGtkWidget(dialog, "label2")); // the tab's label, "Page Setup"
    }

    /// The steps on the Page Setup tab, each once the one before has shown.
    void StepOnSheets(GtkWidget* dialog)
    {
        GtkWidget* combo = FindNamedGtkWidget(dialog, "page_set_combo");
        if (!combo)
            return;
        // Mapped once its tab is shown.
        if (m_stage == Stage::ChoosingTab && gtk_widget_get_mapped(combo))
        {
            m_stage = Stage::OpeningSheets;
            ClickOn(combo);
        }
        else if (m_stage == Stage::OpeningSheets)
        {
            if (GtkWidget* item = ShownItem(combo, m_sheets))
            {
                m_stage = Stage::ChoosingSheets;
                ClickOn(item);
            }
        }
        else if (m_stage == Stage::ChoosingSheets)
        {
            gchar* chosen = gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(combo));
            const bool done = chosen && wxString::FromUTF8(chosen) == m_sheets;
            g_free(chosen);
            if (done)
                ClickPrint(dialog);
        }
    }

    void ClickPrint(GtkWidget* dialog)
    {
        m_stage = Stage::Printed;
        ClickOn(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK));
    }

    /// The item of the open list of `combo` that shows `text`; null while the list is closed.
    static GtkWidget* ShownItem(GtkWidget* combo, const wxString& text)
    {
        GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(combo));
        const int column = gtk_combo_box_get_entry_text_column(GTK_COMBO_BOX(combo));
        int index = 0;
        GtkTreeIter row;
        for (gboolean more = gtk_tree_model_get_iter_first(model, &row); more;
             more = gtk_tree_model_iter_next(model, &row), ++index)
        {
            gchar* shown = nullptr;
            gtk_tree_model_get(model, &row, column, &shown, -1);
            const bool found = shown && wxString::FromUTF8(shown) == text;
            g_free(shown);
            if (found)
                break;
        }
        GtkWidget* item = nullptr;
        for (GList* menu = gtk_menu_get_for_attach_widget(combo); menu && !item; menu = menu->next)
            if (gtk_widget_get_mapped(GTK_WIDGET(menu->data)))
            {
                GList* items = gtk_container_get_children(GTK_CONTAINER(menu->data));
                if (GList* nth = g_list_nth(items, static_cast<guint>(index)))
                    item = GTK_WIDGET(nth->data);
                g_list_free(items);
            }
        return item;
    }

    static bool PrintsToFile(GtkPrintUnixDialog* dialog)
    {
        GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
        return printer && std::strcmp(gtk_printer_get_name(printer), "Print to File") == 0;
    }

    /// A click through the X server on the middle of a widget.
    void ClickOn(GtkWidget* widget)
    {
        if (!widget)
            return;
        GtkWidget* top = gtk_widget_get_toplevel(widget);
        int x = 0, y = 0, originX = 0, originY = 0;
        gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y);
        gdk_window_get_origin(gtk_widget_get_window(top), &originX, &originY);
        m_hand.MouseMove(originX + x + gtk_widget_get_allocated_width(widget) / 2,
                         originY + y + gtk_widget_get_allocated_height(widget) / 2);
        m_hand.MouseClick();
    }

    wxString m_range;
    wxString m_pdf;
    bool m_choosesPages;
    wxString m_sheets;
    Stage m_stage = Stage::WaitingForDialog;
    bool m_stillOpen = false;
    wxUIActionSimulator m_hand;
    wxTimer m_timer;
    wxStopWatch m_sinceShown;
};

} // namespace vellomy::test
