#pragma once
// Command ids of the page view: its accelerator, its context menus and the commands that the text
// boxes' own menus pass up to it. Plain integers, as the event table binds them.

namespace vellomy
{

/// The page view's command ids.
enum ViewCommandId : int
{
    IdDeleteKey = 15434,
    IdRemoveObject = 15438,
    IdSolve = 15447,
    IdSaveAsPicture = 15448,
    IdBringToFront = 15449,
    IdSendToBack = 15450,
    IdShadow = 15451,
    IdLineColour = 15452,
    IdCrosswordOptions = 15455,
    IdWordSearchOptions = 15456,
    IdShapeFormat = 15457,
    IdLineThickness1 = 2666, ///< thickness n has IdLineThickness1 + n - 1
    IdLineThickness10 = 2675,
    IdTextRemove = 6760,
    IdTextSendToBack = 6761,
    IdTextBringToFront = 6762,
    IdRotate = 6765,
    IdCheckSpelling = 6766,
};

} // namespace vellomy
