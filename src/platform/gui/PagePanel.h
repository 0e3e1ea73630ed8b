#pragma once
// The framework's page panel: a container whose controls each lie on one of
// its pages; only the selected page shows. A control shows while its page is
// selected and its own Visible is True.
#include "platform/gui/ContainerControl.h"

#include <vector>

class PagePanel : public ContainerControl {
public:
    PagePanel(Window* owner, int pageCount);

    int PageCount() const { return static_cast<int>(mPages.size()); }
    // The selected page, 0 first.
    int Value() const { return mValue; }
    // Selects a page; OutOfBoundsException outside 0 .. PageCount - 1.
    virtual void SetValue(int page);

    // Makes a control on a page; OutOfBoundsException for a page it lacks.
    template <class T, class... Args>
    T* AddControlOnPage(int page, Args&&... args)
    {
        CheckPage(page);
        T* control = AddControl<T>(std::forward<Args>(args)...);
        _PlaceOnPage(control, page);
        return control;
    }
    // The page of one of its controls, or -1.
    int PageOf(const Control* control) const;

protected:
    void _SizeChanged(int oldWidth, int oldHeight, bool live) override;

private:
    void CheckPage(int page) const;
    void _PlaceOnPage(Control* control, int page);

    std::vector<QWidget*> mPages;
    std::vector<std::pair<const Control*, int>> mPageOf;
    int mValue = 0;
};
