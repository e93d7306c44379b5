// The buffer's editing operations that record undo: each builds one action and submits it.
#include "richtext/RichTextCost.h"
#include "richtext/RichTextStyleFunctions.h"
#include "richtext/wxRichTextAction.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextCtrl.h"
#include "richtext/wxRichTextImage.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextParagraphStyleDefinition.h"
#include "richtext/wxRichTextStyleSheet.h"

#include <wx/intl.h>

#include <algorithm>
#include <memory>

namespace vellomy
{

bool wxRichTextBuffer::InsertTextWithUndo(long pos, const wxString& text, wxRichTextCtrl* ctrl,
                                          int flags)
{
    return InsertLinesWithUndo(pos, text, nullptr, ctrl, flags);
}

bool wxRichTextBuffer::TakeTextWithUndo(long pos, wxString& text, wxRichTextCtrl* ctrl, int flags)
{
    return InsertLinesWithUndo(pos, text, &text, ctrl, flags);
}

bool wxRichTextBuffer::InsertLinesWithUndo(long pos, const wxString& text, wxString* taken,
                                           wxRichTextCtrl* ctrl, int flags)
{
    // Inserting nothing changes nothing; as a fragment it would add a paragraph end.
    if (text.empty())
        return true;

    auto action = std::make_unique<wxRichTextAction>(nullptr, _("Insert Text"), wxRICHTEXT_INSERT,
                                                     this, ctrl, false);
    wxTextAttrEx paraStyle;
    bool haveParaStyle = false;
    if (flags & RT_INSERT_WITH_PREVIOUS_PARAGRAPH_STYLE)
    {
        paraStyle = GetStyleForNewParagraph(pos, false, false);
        haveParaStyle = paraStyle.GetFlags() != 0;
    }
    // Text that cannot fit is refused before a copy of it is built (a paste of millions of
    // characters): it adds its characters at least, less the runs that joining it with the runs
    // about it may save.
    const wxRichTextParagraph* at = GetParagraphAtPosition(pos, false);
    const long long least =
        RichTextCost::Characters(text.length()) -
        RichTextCost::Object * static_cast<long long>(2 + (at ? at->GetChildCount() : 0));
    action->SetLeastGrowth(least);
    action->SetPosition(pos);
    if (!HasRoomFor(least))
    {
        action->SetRange(wxRichTextRange(pos, pos));
        SubmitAction(action.release());
        return true;
    }

    wxRichTextParagraphLayoutBox& paragraphs = action->GetNewParagraphs();
    // Text that does not end in a line feed has no paragraph end of its own: it joins the
    // paragraph at the position. A final line feed is that paragraph end and is inserted.
    const bool partial = text.Last() != wxT('\n');
    wxTextAttrEx* style = haveParaStyle ? &paraStyle : nullptr;
    if (taken)
        paragraphs.TakeParagraphs(*taken, style);
    else
        paragraphs.AddParagraphs(text, style);
    action->GiveNewParagraphsWhenDone();

    long length = paragraphs.GetRange().GetLength();
    if (partial)
    {
        --length;
        paragraphs.SetPartialParagraph(true);
    }
    action->SetRange(wxRichTextRange(pos, pos + length - 1));
    SubmitAction(action.release());
    return true;
}

bool wxRichTextBuffer::InsertNewlineWithUndo(long pos, wxRichTextCtrl* ctrl, int flags)
{
    auto action = std::make_unique<wxRichTextAction>(nullptr, _("Insert Text"), wxRICHTEXT_INSERT,
                                                     this, ctrl, false);
    wxTextAttrEx paraStyle;
    bool haveParaStyle = false;
    if (flags & RT_INSERT_WITH_PREVIOUS_PARAGRAPH_STYLE)
    {
        paraStyle = GetStyleForNewParagraph(pos, false, true);
        haveParaStyle = paraStyle.GetFlags() != 0;
    }

    wxTextAttrEx defaultStyle = GetDefaultStyle();
    auto* newPara = new wxRichTextParagraph(wxString(), this, &defaultStyle, nullptr);
    wxRichTextParagraphLayoutBox& paragraphs = action->GetNewParagraphs();
    paragraphs.AppendChild(newPara);
    paragraphs.UpdateRanges();
    paragraphs.SetPartialParagraph(false);

    const wxRichTextParagraph* current = GetParagraphAtPosition(pos, false);
    if (haveParaStyle)
        newPara->SetAttributes(paraStyle);

    long rangeStart = pos;
    if (flags & RT_INSERT_INTERACTIVE)
    {
        // Enter at a paragraph's end opens the new paragraph after it.
        if (current && current->GetRange().GetEnd() == pos)
            rangeStart = pos + 1;
        wxTextAttrEx& attr = newPara->GetAttributes();
        if (attr.HasBulletNumber())
            attr.SetBulletNumber(attr.GetBulletNumber() + 1);
    }
    action->SetPosition(pos);

    // The new paragraph's text keeps what the default style adds to the paragraph it came from.
    if (GetDefaultStyle().GetFlags() != 0 && newPara->GetChildCount() > 0)
    {
        wxTextAttrEx textStyle;
        if (current)
        {
            wxRichTextAttr comparison(current->GetCombinedAttributes());
            wxRichTextApplyStyle(textStyle, wxRichTextAttr(GetDefaultStyle()), &comparison);
        }
        else
        {
            textStyle = GetDefaultStyle();
        }
        if (textStyle.GetFlags() != 0)
            newPara->GetChild(0)->SetAttributes(textStyle);
    }

    action->SetRange(wxRichTextRange(rangeStart, rangeStart));
    SubmitAction(action.release());
    return true;
}

bool wxRichTextBuffer::InsertParagraphsWithUndo(long pos,
                                                const wxRichTextParagraphLayoutBox& paragraphs,
                                                wxRichTextCtrl* ctrl, int flags)
{
    auto action = std::make_unique<wxRichTextAction>(nullptr, _("Insert Text"), wxRICHTEXT_INSERT,
                                                     this, ctrl, false);
    wxTextAttrEx paraStyle = GetDefaultStyle();
    if (flags & RT_INSERT_WITH_PREVIOUS_PARAGRAPH_STYLE)
        paraStyle = GetStyleForNewParagraph(pos, false, false);

    wxRichTextParagraphLayoutBox& newParagraphs = action->GetNewParagraphs();
    newParagraphs.Copy(paragraphs);
    // The given box may carry the positions of the text it was copied from; count from 0.
    newParagraphs.UpdateRanges();

    if (paraStyle.GetFlags() != 0)
        for (wxRichTextObject* child : newParagraphs.GetChildren())
            child->SetAttributes(paraStyle);

    long length = newParagraphs.GetRange().GetLength();
    if (newParagraphs.GetPartialParagraph())
        --length;
    action->SetPosition(pos);
    action->SetRange(wxRichTextRange(pos, pos + length - 1));
    SubmitAction(action.release());
    return true;
}

bool wxRichTextBuffer::AppendParagraphsWithUndo(const wxRichTextParagraphLayoutBox& paragraphs,
                                                wxRichTextCtrl* ctrl)
{
    auto action = std::make_unique<wxRichTextAction>(nullptr, _("Insert Text"), wxRICHTEXT_INSERT,
                                                     this, ctrl, false);
    wxRichTextParagraphLayoutBox& newParagraphs = action->GetNewParagraphs();
    newParagraphs.Copy(paragraphs);
    newParagraphs.UpdateRanges();
    newParagraphs.SetPartialParagraph(false);
    // Past the last paragraph end the paragraphs follow the text whole.
    const long pos = GetRange().GetEnd() + 1;
    action->SetPosition(pos);
    action->SetRange(wxRichTextRange(pos, pos + newParagraphs.GetRange().GetLength() - 1));
    return SubmitAction(action.release());
}

bool wxRichTextBuffer::InsertImageWithUndo(long pos, const wxRichTextImageBlock& imageBlock,
                                           wxRichTextCtrl* ctrl, int flags)
{
    auto action = std::make_unique<wxRichTextAction>(nullptr, _("Insert Image"), wxRICHTEXT_INSERT,
                                                     this, ctrl, false);
    wxTextAttrEx defaultStyle = GetDefaultStyle();
    auto* newPara = new wxRichTextParagraph(this, &defaultStyle);
    if (flags & RT_INSERT_WITH_PREVIOUS_PARAGRAPH_STYLE)
    {
        const wxTextAttrEx paraStyle = GetStyleForNewParagraph(pos, false, false);
        if (paraStyle.GetFlags() != 0)
            newPara->SetAttributes(paraStyle);
    }
    newPara->AppendChild(new wxRichTextImage(imageBlock, newPara));

    wxRichTextParagraphLayoutBox& paragraphs = action->GetNewParagraphs();
    paragraphs.AppendChild(newPara);
    paragraphs.UpdateRanges();
    // The picture joins the paragraph at the position.
    paragraphs.SetPartialParagraph(true);
    action->SetPosition(pos);
    action->SetRange(wxRichTextRange(pos, pos));
    SubmitAction(action.release());
    return true;
}

bool wxRichTextBuffer::DeleteRangeWithUndo(const wxRichTextRange& wanted, wxRichTextCtrl* ctrl)
{
    // The final paragraph end stays, whoever asks: a buffer always has a last paragraph.
    wxRichTextRange range = wanted;
    range.SetEnd(std::min(range.GetEnd(), GetRange().GetEnd() - 1));
    if (range.GetStart() > range.GetEnd())
        return true; // nothing but the final paragraph end was asked for

    auto action = std::make_unique<wxRichTextAction>(nullptr, _("Delete"), wxRICHTEXT_DELETE, this,
                                                     ctrl, false);
    // Undo puts the caret back where the control had it; without a control, before the range.
    action->SetPosition(ctrl ? ctrl->GetCaretPosition() : range.GetStart() - 1);
    action->SetRange(range);
    if (range.GetStart() < range.GetEnd())
        action->TakeOldParagraphsWhenDone();
    else
    {
        CopyFragment(range, action->GetOldParagraphs());
        // Deleting a paragraph end joins the next paragraph to this one; undoing it must give
        // the next paragraph its own style back.
        const wxRichTextParagraph* current = GetParagraphAtPosition(range.GetStart(), false);
        if (current && current->GetRange().GetEnd() == range.GetEnd())
        {
            const wxRichTextParagraph* next = GetParagraphAtPosition(range.GetStart() + 1, false);
            wxRichTextParagraphLayoutBox& old = action->GetOldParagraphs();
            if (next && next != current && old.GetChildCount() > 0)
            {
                old.GetChild(0)->SetAttributes(next->GetAttributes());
                old.GetAttributes().AddFlag(RT_ATTR_KEEP_FIRST_PARA_STYLE);
            }
        }
    }
    SubmitAction(action.release());
    return true;
}

wxRichTextAttr wxRichTextBuffer::GetStyleForNewParagraph(long pos, bool caretPosition,
                                                         bool lookUpNewParaStyle) const
{
    const wxRichTextParagraph* para = GetParagraphAtPosition(pos, caretPosition);
    if (!para)
        return wxRichTextAttr();

    wxRichTextAttr result;
    bool found = false;
    const wxString& styleName = para->GetAttributes().GetParagraphStyleName();
    const wxRichTextStyleSheet* sheet = GetStyleSheet();
    if (lookUpNewParaStyle && !styleName.empty() && sheet)
    {
        if (const auto* def = sheet->FindParagraphStyle(styleName))
        {
            if (pos == para->GetRange().GetEnd() && !def->GetNextStyle().empty())
                if (const auto* next = sheet->FindParagraphStyle(def->GetNextStyle()))
                {
                    result = next->GetStyleMergedWithBase(sheet);
                    found = true;
                }
            if (!found)
            {
                result = def->GetStyleMergedWithBase(sheet);
                found = true;
            }
        }
    }
    if (!found)
        result = para->GetAttributes();

    if (result.HasBulletStyle())
    {
        wxRichTextAttr bullet;
        if (FindNextParagraphNumber(para, bullet))
            result.Apply(bullet);
    }
    return result;
}

} // namespace vellomy
