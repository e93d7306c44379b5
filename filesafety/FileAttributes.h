#pragma once
// Who may open a file, beyond its owner, group and mode: its extended attributes.
#include "filesafety/DiskSteps.h"

namespace vellomy
{

/// Gives the open file `to` every extended attribute of the open file `from`, its access ACL
/// (`system.posix_acl_access`) among them, and takes from `to` those `from` lacks (an ACL that
/// a new file took from its folder's default ACL): a new file that stands for an old one is
/// then opened by whoever could open the old one, and by nobody else. An attribute `to` has
/// already, with the same value, is left as it is. False, with errno set, when one cannot be
/// read, set or removed.
bool CopyAttributes(int from, int to, const DiskSteps& steps);

} // namespace vellomy
