// A test of one rich text control, 300 by 200, on a frame of its own.
#pragma once

#include "richtext/wxRichTextCtrl.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace vellomy::test
{

/// The control holds `text` typed into it when a test begins; the frame goes when it ends.
class ControlOnAFrame : public testing::Test
{
protected:
    explicit ControlOnAFrame(const wxString& text) : m_text(text) {}

    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "rich text");
        m_ctrl = new wxRichTextCtrl(m_frame, wxID_ANY, wxString(), wxPoint(0, 0), wxSize(300, 200));
        m_ctrl->WriteText(m_text);
    }
    void TearDown() override { m_frame->Destroy(); }

    wxFrame* m_frame = nullptr;
    wxRichTextCtrl* m_ctrl = nullptr;

private:
    wxString m_text;
};

} // namespace vellomy::test
