#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

// シェイプ and ライン: controls that are only painted figures.
namespace qoz::objects {

// The border and line styles by number: 0 none, 1 solid, 2 dashes, 3 dots,
// 4 dash-dot, 5 dash-dot-dot, 6 solid inside the figure.
Qt::PenStyle PenStyleOfNumber(int style);
inline constexpr int LineStyleCount = 7;

// A pen as a figure's border or a line is drawn with. The colour is a
// program's colour value (system colours included), black at first.
struct Stroke {
    quint32 colour = 0;
    int width = 1;
    int style = 1;
};

// シェイプ: a rectangle, square, ellipse, circle or rounded figure, drawn
// with its border and filled with its background and fill colours when the
// program gave them (a new shape is only an outline).
class ShapeWidget : public QWidget {
public:
    // The figures by number: 0 rectangle, 1 square, 2 ellipse, 3 circle,
    // 4 rounded rectangle, 5 rounded square.
    enum Figure { Rectangle, Square, Ellipse, Circle, RoundedRectangle, RoundedSquare };
    static constexpr int FigureCount = 6;

    ShapeWidget(QWidget* parent, const QSize& size);

    int figure() const { return figure_; }
    void setFigure(int figure);
    const Stroke& border() const { return border_; }
    void setBorder(const Stroke& border);
    void setBackground(std::optional<QColor> colour);
    void setFill(std::optional<QColor> colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int figure_ = Rectangle;
    Stroke border_;
    std::optional<QColor> background_;
    std::optional<QColor> fill_;
};

// ライン: a straight line across the control: down its middle when the
// control is no wider than the line, along it when no higher, otherwise from
// the top-left corner to the bottom-right one. The control's place and size
// are the line's ends; a wider pen widens a vertical or horizontal line's
// control with it.
class LineWidget : public QWidget {
public:
    LineWidget(QWidget* parent, const QSize& size);

    const Stroke& stroke() const { return stroke_; }
    void setStroke(const Stroke& stroke);
    // The line's ends in the control's own coordinates.
    QLine line() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Stroke stroke_;
};

}  // namespace qoz::objects
