#pragma once
// Undo snapshot records of page objects: plain values owned by the object that took them.
#include <memory>
#include <string>

namespace vellomy
{

/// One snapshot of an object's geometry, page and stacking order.
struct QuestionState
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    double rotationAngle = 0.0;
    int pageOn = 1;
    int order = 0;
};

/// One snapshot of a line: its geometry and its two end points (relative, page units).
struct LineState
{
    QuestionState state;
    int point1x = 0;
    int point1y = 0;
    int point2x = 0;
    int point2y = 0;
};

/// One snapshot of a text box: its geometry and its contents as rich-text XML bytes. Snapshots
/// between which the text did not change share one copy of the bytes.
struct TextState
{
    QuestionState state;
    std::shared_ptr<const std::string> xml;
    /// Whether the bytes are what the box's writer writes for the contents they hold, so that a
    /// save back at this snapshot may take them as they are; not so for bytes read from a file.
    bool writersForm = false;
};

} // namespace vellomy
