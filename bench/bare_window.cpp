// The floor of the start-up and click figures: a bare Qt window of the game
// window's size that paints one colour, with nothing else loaded. Given
// `--click first.png second.png`, each click draws the next of the two
// pictures, prepared beforehand at the window's size in device pixels.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <vector>

namespace {

class BareWindow final : public QWidget {
public:
    std::vector<QImage> Pictures;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (mShown < 0)
            painter.fillRect(rect(), QColor(0x20, 0x40, 0x60));
        else
            painter.drawImage(0, 0, Pictures[size_t(mShown)]);
    }
    void mousePressEvent(QMouseEvent*) override
    {
        if (Pictures.empty()) return;
        mShown = (mShown + 1) % int(Pictures.size());
        update();
    }

private:
    int mShown = -1;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BareWindow window;
    window.setWindowTitle(QStringLiteral("Bare Window"));
    window.resize(800, 600);
    const QStringList arguments = app.arguments();
    if (arguments.size() >= 4 && arguments[1] == QLatin1String("--click")) {
        const qreal ratio = app.devicePixelRatio();
        for (const QString& file : arguments.mid(2, 2)) {
            QImage picture = QImage(file)
                                 .scaled(window.size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            picture.setDevicePixelRatio(ratio);
            window.Pictures.push_back(std::move(picture));
        }
    }
    window.show();
    return app.exec();
}
