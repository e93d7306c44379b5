#pragma once
// A box's ledger that leaves no room for anything, for tests of what a full box refuses.
#include "richtext/RichTextLedger.h"

namespace vellomy::test
{

/// Leaves no room and counts what it refused.
struct NoRoom : RichTextLedger
{
    long long Allowance() const override { return 0; }
    long long HeldAllowance() const override { return 0; }
    void Holds(long long) override {}
    void Refused() override { ++refusals; }

    int refusals = 0;
};

} // namespace vellomy::test
