#pragma once

namespace vellomy
{

/// What the status bar needs of the main window: showing another page.
class StatusBarHost
{
public:
    virtual ~StatusBarHost() = default;

    /// Shows the given 1-based page in the page view.
    virtual void SetActivePage(int page) = 0;
};

} // namespace vellomy
