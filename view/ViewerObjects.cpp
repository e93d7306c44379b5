// The page view's dealings with lines, shapes and pictures: line grips and previews, new lines
// and shapes, line edits, and turning and resizing pictures.
#include "document/DocumentBase.h"
#include "view/MainFrameServices.h"
#include "view/ViewGeometry.h"
#include "view/Viewer.h"

namespace vellomy
{

int Viewer::HoverOverLine(const wxPoint&, const QuestionCell&)
{
    return 0;
}

std::unique_ptr<Question> Viewer::NewShape(const wxSize&) const
{
    return nullptr;
}

void Viewer::DrawMovingLine(wxDC&, const QuestionCell&) {}

void Viewer::ReleaseNewLine() {}

void Viewer::PlaceDownLine() {}

void Viewer::ResizeLine() {}

void Viewer::OnFormatObject(wxCommandEvent&) {}

void Viewer::ChangeLineThickness(wxCommandEvent&) {}

void Viewer::TurnPicture(Question&, double) {}

void Viewer::RescalePicture(Question&, const wxSize&) {}

} // namespace vellomy
