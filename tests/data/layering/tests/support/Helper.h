#pragma once
// A helper of the tests.
