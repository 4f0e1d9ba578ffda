#pragma once

#include <functional>

// A dialog that is created on its first use: the first call creates it, every call gives the
// same window.
template<class T> using WindowProvider = std::function<T *()>;
