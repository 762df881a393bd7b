#include "mainwindow/deferred_style_icon.h"

#include <QtGui/private/qicon_p.h>

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace pelvanto {

namespace {

// The style's icon, asked for on first use and then shared by every copy
// of the engine.
struct MadeIcon {
    QPointer<const QStyle> style;
    QStyle::StandardPixmap pixmap;
    std::optional<QStyleOption> option;
    QPointer<const QWidget> widget;
    std::optional<QIcon> icon;

    QIcon& get() {
        if (!icon)
            icon = style ? style->standardIcon(pixmap, option ? &*option : nullptr, widget.data()) : QIcon();
        return *icon;
    }
};

// Every question is put to the style's own icon engine, as the icon the
// style made would put it.
class DeferredStyleIconEngine final : public QIconEngine {
  public:
    explicit DeferredStyleIconEngine(std::shared_ptr<MadeIcon> made) : made_(std::move(made)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        if (QIconEngine* own = engine()) own->paint(painter, rect, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QIconEngine* own = engine();
        return own ? own->actualSize(size, mode, state) : QSize();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QIconEngine* own = engine();
        return own ? own->pixmap(size, mode, state) : QPixmap();
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        QIconEngine* own = engine();
        return own ? own->scaledPixmap(size, mode, state, scale) : QPixmap();
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QIconEngine* own = engine();
        return own ? own->availableSizes(mode, state) : QList<QSize>();
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
        if (QIconEngine* own = engine()) own->addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (QIconEngine* own = engine()) own->addFile(fileName, size, mode, state);
    }
    QString iconName() override {
        QIconEngine* own = engine();
        return own ? own->iconName() : QString();
    }
    // The style always has a picture for the icons deferred: asking whether
    // there is one reads no file.
    bool isNull() override {
        if (!made_->icon) return false;
        QIconEngine* own = engine();
        return !own || own->isNull();
    }
    QString key() const override { return QStringLiteral("pelvanto-deferred-style-icon"); }
    // A copy detached from the others (an icon given pictures of its own)
    // starts from the style's icon as it stands.
    QIconEngine* clone() const override {
        auto copy = std::make_shared<MadeIcon>(*made_);
        if (copy->icon) copy->icon->detach();
        return new DeferredStyleIconEngine(std::move(copy));
    }

  private:
    // The style's icon's engine, the icon made first if need be.
    QIconEngine* engine() {
        QIconPrivate* d = made_->get().data_ptr();
        return d ? d->engine : nullptr;
    }

    std::shared_ptr<MadeIcon> made_;
};

}  // namespace

bool defersStandardIcon(QStyle::StandardPixmap pixmap, const QStyleOption* option) {
    // A plain option says no more than the widget's direction and state.
    if (option && option->type != QStyleOption::SO_Default) return false;
    switch (pixmap) {
        case QStyle::SP_ToolBarHorizontalExtensionButton:
        case QStyle::SP_ToolBarVerticalExtensionButton:
        case QStyle::SP_DirIcon:
        case QStyle::SP_FileIcon:
            return true;
        default:
            return false;
    }
}

QIcon deferredStandardIcon(const QStyle& style, QStyle::StandardPixmap pixmap, const QStyleOption* option,
                           const QWidget* widget) {
    std::optional<QStyleOption> kept;
    if (option) {
        kept = *option;
        // The object it was drawn for may be gone by the first use.
        kept->styleObject = nullptr;
    }
    return QIcon(new DeferredStyleIconEngine(
        std::make_shared<MadeIcon>(MadeIcon{&style, pixmap, std::move(kept), widget, std::nullopt})));
}

}  // namespace pelvanto
