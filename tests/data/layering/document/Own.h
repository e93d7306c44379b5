#pragma once
// A header of the lowest library.
