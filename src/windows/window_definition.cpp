#include "windows/window_definition.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <map>

#include "core/translation.h"

namespace pelvanto {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

std::string captionOf(const WindowDefinition& w, const ControlDefinition& c) {
    if (c.captionKey.empty()) return c.caption;
    return translateText(c.captionModule ? c.captionModule : w.module,
                         c.captionWindow ? c.captionWindow : w.window, c.captionKey, c.caption);
}

QWidget* makeControl(const ControlDefinition& c, const std::string& caption, QWidget* parent) {
    switch (c.kind) {
        case ControlKind::Label:
            return new QLabel(qs(caption), parent);
        case ControlKind::Edit: {
            auto* e = new QLineEdit(parent);
            e->setText(qs(caption));
            return e;
        }
        case ControlKind::CheckBox:
            return new QCheckBox(qs(caption), parent);
        case ControlKind::GroupBox:
            return new QGroupBox(qs(caption), parent);
        case ControlKind::PictureButton: {
            auto* b = new QPushButton(qs(caption), parent);
            b->setFlat(true);
            return b;
        }
        case ControlKind::Shape: {
            auto* f = new QFrame(parent);
            f->setFrameShape(QFrame::Box);
            return f;
        }
        case ControlKind::Board:
            return new QLabel(parent);
    }
    return new QWidget(parent);
}

}  // namespace

void buildWindow(const WindowDefinition& w, QWidget& host) {
    host.setObjectName(qs(w.name));
    host.resize(w.width, w.height);
    host.setWindowTitle(
        qs(w.captionKey.empty() ? w.caption : translateText(w.module, w.window, w.captionKey, w.caption)));
    if (w.frameless) host.setWindowFlag(Qt::FramelessWindowHint, true);
    std::map<std::string, QWidget*> built;
    for (const ControlDefinition& c : w.controls) {
        QWidget* parent = &host;
        if (!c.parent.empty()) {
            auto it = built.find(c.parent);
            if (it != built.end()) parent = it->second;
        }
        QWidget* widget = makeControl(c, captionOf(w, c), parent);
        widget->setObjectName(qs(c.name));
        widget->setGeometry(c.x, c.y, c.width, c.height);
        widget->setVisible(c.visible);
        built[c.name] = widget;
    }
}

const ControlDefinition* findDefinition(const WindowDefinition& definition, const std::string& name) {
    for (const ControlDefinition& c : definition.controls)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace pelvanto

#include <QPointer>
#include <QTimer>

namespace pelvanto {

namespace {
ModalWindowDriver& driver() {
    static ModalWindowDriver d;
    return d;
}
}  // namespace

ModalWindowDriver setModalWindowDriver(ModalWindowDriver d) {
    ModalWindowDriver old = std::move(driver());
    driver() = std::move(d);
    return old;
}

void scheduleModalWindowDriver(QWidget& window) {
    if (!driver()) return;
    QPointer<QWidget> target(&window);
    ModalWindowDriver d = driver();
    QTimer::singleShot(0, &window, [target, d] {
        if (target) d(*target);
    });
}

}  // namespace pelvanto
