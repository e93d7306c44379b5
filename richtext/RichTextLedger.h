#pragma once
// Where a buffer learns how much its contents may hold, so that a text box's document can hold
// every edit, paste and read to one budget.

namespace vellomy
{

/// What a buffer's contents may hold, asked whenever they are read or edited.
class RichTextLedger
{
public:
    virtual ~RichTextLedger() = default;
    /// What the contents may hold, in the units of RichTextCost.
    virtual long long Allowance() const = 0;
    /// What the contents may hold when an undo or a redo brings back what they held: as much as
    /// the document they belong to has held, whatever the allowance now.
    virtual long long HeldAllowance() const = 0;
    /// The contents hold `cost` after a change that was made.
    virtual void Holds(long long cost) = 0;
    /// An edit was not made: the contents would have held more than the allowance.
    virtual void Refused() = 0;
};

} // namespace vellomy
