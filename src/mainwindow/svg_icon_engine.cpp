#include "mainwindow/svg_icon_engine.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <map>
#include <memory>

namespace pelvanto {

namespace {

// One parsed file, shared by every icon drawn from it.
struct SvgPicture {
    QString fileName;
    std::unique_ptr<QSvgRenderer> renderer;  // null for a file Qt cannot draw
    bool parsed = false;

    QSvgRenderer* parsedRenderer() {
        if (!parsed) {
            parsed = true;
            auto svg = std::make_unique<QSvgRenderer>(fileName);
            if (svg->isValid()) renderer = std::move(svg);
        }
        return renderer.get();
    }
};

SvgPicture* pictureOf(const QString& fileName) {
    static std::map<QString, std::unique_ptr<SvgPicture>> pictures;
    std::unique_ptr<SvgPicture>& picture = pictures[fileName];
    if (!picture) {
        picture = std::make_unique<SvgPicture>();
        picture->fileName = fileName;
    }
    return picture.get();
}

// The disabled, active and selected pictures are the normal one as the
// application's style shows it in that mode, with the style option Qt's SVG
// engine gives the style.
QPixmap styledForMode(QIcon::Mode mode, const QPixmap& normal) {
    if (mode == QIcon::Normal || !qobject_cast<QApplication*>(QCoreApplication::instance())) return normal;
    QStyleOption option(0);
    option.palette = QGuiApplication::palette();
    const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, normal, &option);
    return generated.isNull() ? normal : generated;
}

class SvgIconEngine : public QIconEngine {
  public:
    explicit SvgIconEngine(SvgPicture* picture) : picture_(picture) {}

    QIconEngine* clone() const override { return new SvgIconEngine(picture_); }

    bool isNull() override { return picture_->parsedRenderer() == nullptr; }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QPixmap pm = pixmap(size, mode, state);
        return pm.isNull() ? QSize() : pm.size();
    }

    // The file drawn at the size (in device pixels) with its own proportions
    // kept, on a transparent ground; the state plays no part, as the file is
    // the picture of every state.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QString key = QStringLiteral("$pv_svgicon_%1_%2x%3_%4_%5")
                          .arg(picture_->fileName)
                          .arg(size.width())
                          .arg(size.height())
                          .arg(int(mode))
                          .arg(int(state));
        // The other modes are the style's: a new palette or style draws them afresh.
        if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance()))
            key += QStringLiteral("_%1_%2")
                       .arg(QGuiApplication::palette().cacheKey())
                       .arg(quintptr(QApplication::style()), 0, 16);
        QPixmap pm;
        if (QPixmapCache::find(key, &pm)) return pm;
        QSvgRenderer* svg = picture_->parsedRenderer();
        if (svg == nullptr) return pm;
        QSize actual = svg->defaultSize();
        if (!actual.isNull()) actual.scale(size, Qt::KeepAspectRatio);
        if (actual.isEmpty()) return QPixmap();
        QImage image(actual, QImage::Format_ARGB32_Premultiplied);
        image.fill(0x00000000);
        QPainter painter(&image);
        svg->render(&painter);
        painter.end();
        pm = styledForMode(mode, QPixmap::fromImage(image));
        if (!pm.isNull()) QPixmapCache::insert(key, pm);
        return pm;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        QSize pixmapSize = rect.size();
        if (painter->device()) pixmapSize *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(pixmapSize, mode, state));
    }

  private:
    SvgPicture* picture_;
};

}  // namespace

QIcon svgFileIcon(const QString& fileName) {
    SvgPicture* picture = pictureOf(fileName);
    if (picture->parsedRenderer() == nullptr) return QIcon();
    return QIcon(new SvgIconEngine(picture));
}

}  // namespace pelvanto
