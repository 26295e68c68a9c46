#pragma once

#include <QObject>

class QLineEdit;
class QString;

namespace voxen {

// The one-line box's length limit, which binds what the user types, pastes or drops there and
// never the text the client puts there itself. The line edit's maxLength stops the user; a
// longer text set by the client lifts it to that text's length, so the user can delete and
// retype inside it but not lengthen it, until the text fits the limit again.
class TypingLimit final : public QObject {
public:
    explicit TypingLimit(QLineEdit* box);

    int limit() const { return m_limit; }
    void setLimit(int limit);
    // The client's own text, whole, whatever its length.
    void setText(const QString& text);

private:
    void allow(int length);
    void textChanged();

    QLineEdit* m_box;
    int m_limit;
};

}  // namespace voxen
