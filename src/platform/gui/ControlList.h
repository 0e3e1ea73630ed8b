#pragma once
// The controls a window or a container control holds, in creation order.
#include <QString>

#include <memory>
#include <vector>

class Control;

class ControlList {
public:
    ControlList();
    ~ControlList();
    ControlList(const ControlList&) = delete;
    ControlList& operator=(const ControlList&) = delete;

    int Count() const { return static_cast<int>(mItems.size()); }
    // Raises OutOfBoundsException for an index outside 0 .. Count - 1.
    Control* At(int index) const;
    // The control of that name (letter case ignored), or none.
    Control* Named(const QString& name) const;
    void Add(std::unique_ptr<Control> control);
    // Destroys the controls, last made first.
    void Clear();
    const std::vector<std::unique_ptr<Control>>& Items() const { return mItems; }

private:
    std::vector<std::unique_ptr<Control>> mItems;
};
