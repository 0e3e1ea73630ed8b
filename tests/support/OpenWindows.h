#pragma once
// The application's open windows of one class, in the application's order.
#include "app/App.h"

#include <memory>
#include <vector>

template <class T>
std::vector<std::shared_ptr<T>> OpenWindowsOf()
{
    std::vector<std::shared_ptr<T>> found;
    for (int i = 0; i < App()->WindowCount(); ++i)
        if (auto w = std::dynamic_pointer_cast<T>(App()->Window(i))) found.push_back(w);
    return found;
}
