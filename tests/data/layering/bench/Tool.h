#pragma once
// A helper of the benchmarks.
