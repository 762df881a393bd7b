/*
 * Draws a fixed-size splash window by hand and supplies its two texts. SplashWindow paints
 * everything in paintEvent: a white-to-blue gradient, a bar along the bottom edge, a border, the
 * program icon, the product name, the product line and the version. splashProductLine reuses the
 * about window's product text with an empty version and cuts the name off. makeSplashWindow
 * centres the window on the primary screen's available area and returns it without showing it.
 */
#include "mainwindow/about/splash_window.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "core/translation.h"
#include "mainwindow/about/about_window.h"
#include "mainwindow/toolbar_icons.h"

namespace pelvanto {

namespace {

constexpr char kProductName[] = "Pelvanto";

class SplashWindow : public QWidget {
  public:
    SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
        setObjectName("SplashWindow");
        setFixedSize(420, 240);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF all = rect();
        QLinearGradient sky(all.topLeft(), all.bottomLeft());
        sky.setColorAt(0, QColor(255, 255, 255));
        sky.setColorAt(1, QColor(212, 227, 244));
        p.fillRect(all, sky);
        // A band of bars along the bottom, as on a label.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(43, 108, 176));
        p.drawRect(QRectF(0, height() - 8, width(), 8));
        p.setPen(QPen(QColor(43, 108, 176), 1));
        p.setBrush(Qt::NoBrush);
        // The half-pixel inset puts the one-pixel border on pixel centres, so with antialiasing it
        // stays sharp and inside the widget.
        p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));

        programIcon().paint(&p, QRect(32, 52, 72, 72));

        QFont name = font();
        name.setPixelSize(40);
        name.setBold(true);
        p.setFont(name);
        p.setPen(QColor(43, 108, 176));
        // The text boxes are derived from the widget's width: 420 - 140 leaves a box 280 pixels
        // wide for the name, starting to the right of the icon.
        p.drawText(QRect(120, 48, width() - 140, 50), Qt::AlignLeft | Qt::AlignVCenter, kProductName);

        QFont line = font();
        line.setPixelSize(16);
        p.setFont(line);
        p.setPen(QColor(47, 59, 69));
        p.drawText(QRect(122, 98, width() - 142, 28), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(splashProductLine()));

        QFont version = font();
        version.setPixelSize(13);
        p.setFont(version);
        p.drawText(QRect(20, height() - 44, width() - 40, 24), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromStdString(splashVersionText()));
    }
};

}  // namespace

std::string splashProductLine() {
    // With an empty version the text ends in a space. The default "Pelvanto 条码标签设计打印系统 " loses its
    // first 8 bytes (sizeof minus the terminator), and trimming then leaves only the descriptive
    // part. A translation that does not start with the name is kept whole, and only plain spaces
    // are trimmed.
    std::string text = aboutProductText("");
    // The product text is the name, a space and what the product is.
    if (text.rfind(kProductName, 0) == 0) text.erase(0, sizeof(kProductName) - 1);
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    // An empty text or one made only of spaces gives the empty line.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// For version "1.0" this gives "V1.0", with no padding to two minor digits.
std::string splashVersionText() { return "V" + programVersion(); }

std::unique_ptr<QWidget> makeSplashWindow() {
    auto splash = std::make_unique<SplashWindow>();
    // Few window managers place a splash, none when there is none: it
    // stands in the middle of the screen's free area of its own.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The geometry already has the fixed size of 420 by 240, so centring moves the whole
        // window and not just a corner.
        QRect place = splash->geometry();
        place.moveCenter(screen->availableGeometry().center());
        splash->move(place.topLeft());
    }
    return splash;
}

}  // namespace pelvanto
