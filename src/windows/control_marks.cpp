#include "windows/control_marks.h"

#include <QPointer>
#include <unordered_map>

namespace pelvanto {

namespace {

struct Marks {
    // Null once the widget is gone: a new one at its address is not it.
    QPointer<QObject> widget;
    std::optional<ControlKind> kind;
    int designWidth = 0;
    QVariant designGeometry;
    bool valueField = false;
};

struct Table {
    std::unordered_map<const QObject*, Marks> marks;
    // The entries of widgets that are gone are dropped when the table has
    // doubled since they were last dropped.
    size_t swept = 0;
};

Table& table() {
    static Table t;
    return t;
}

void sweep(Table& t) {
    for (auto it = t.marks.begin(); it != t.marks.end();)
        it = it->second.widget ? std::next(it) : t.marks.erase(it);
    t.swept = t.marks.size();
}

// The marks of `object`, made fresh when it has none (or a widget gone
// before it at its address left some).
Marks& marksFor(QObject& object) {
    Table& t = table();
    if (t.marks.size() >= 2 * t.swept + 1024) sweep(t);
    Marks& m = t.marks[&object];
    if (m.widget != &object) {
        m = Marks{};
        m.widget = &object;
    }
    return m;
}

const Marks* findMarks(const QObject& object) {
    const Table& t = table();
    const auto it = t.marks.find(&object);
    if (it == t.marks.end() || it->second.widget != &object) return nullptr;
    return &it->second;
}

}  // namespace

void markControl(QWidget& control, ControlKind kind, const QRect& designPlace) {
    Marks& m = marksFor(control);
    m.kind = kind;
    m.designWidth = designPlace.width();
    m.designGeometry = designPlace;
}

void markDesignSize(QWidget& window, QSize size) { marksFor(window).designGeometry = size; }

void setDesignPlace(QWidget& control, const QRect& designPlace) {
    marksFor(control).designGeometry = designPlace;
}

void markValueField(QWidget& label) { marksFor(label).valueField = true; }

std::optional<ControlKind> controlKindOf(const QObject& object) {
    const Marks* m = findMarks(object);
    return m ? m->kind : std::nullopt;
}

QVariant definedWidthOf(const QObject& object) {
    const Marks* m = findMarks(object);
    return m && m->kind ? QVariant(m->designWidth) : QVariant();
}

QVariant designGeometryOf(const QObject& object) {
    const Marks* m = findMarks(object);
    return m ? m->designGeometry : QVariant();
}

bool isValueField(const QObject& object) {
    const Marks* m = findMarks(object);
    return m && m->valueField;
}

}  // namespace pelvanto
