#pragma once

namespace vellomy
{

/// Command ids of the main window. A menu item and a tool with the same id are one command;
/// CommandTable defines each.
namespace cmd
{
enum : int
{
    About = 1,
    New = 2,
    Open = 3,
    Save = 4,
    SaveAs = 5,
    InsertTextBox = 6,
    PageSetup = 7,
    Subscript = 8,
    Superscript = 9,
    PrintPreview = 10,
    Print = 11,
    Exit = 13,
    Close = 14,
    TextColour = 16,
    Undo = 17,
    Redo = 18,
    InsertImage = 20,
    ShapeToolBar = 21, // window id of the shape toolbar
    Diamond = 22,
    InternetImage = 24,
    FullScreen = 25,
    Help = 27,
    Spelling = 29,
    CheckForUpdates = 30,
    ZoomIn = 31,
    ZoomOut = 32,
    MainToolBar = 34, // window id of the main toolbar
    AddPage = 35,
    RemovePage = 36,
    Bold = 37,
    Italic = 38,
    Underline = 39,
    FontFace = 40,
    FontSize = 41,
    Line = 42,
    Ellipse = 43,
    Rectangle = 44,
    Triangle = 45,
    NextPage = 888, // the status bar's page buttons
    PreviousPage = 889,
};
} // namespace cmd

} // namespace vellomy
