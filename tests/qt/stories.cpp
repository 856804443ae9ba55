// The user stories of tests/stories/stories.txt run through the desktop
// window on the offscreen platform, one fresh window per row. The page runs
// the same rows (tests/web/browser/stories_test.js); the file says how to
// write one.
#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QWindow>
#include <QWheelEvent>
#include <QtTest>
#include <deque>
#include <string>
#include <vector>

#include "persistence/construction_file.hpp"
#include "window_fixture.hpp"

using namespace zylen;
using namespace zylen::qt;
using namespace zylen::qt::testing;

namespace {

// One row of a story: the 1-based line in stories.txt, used to place failure messages, and its
// words, the first of which names the step.
struct Step {
    int line = 0;
    std::vector<QString> words;
};
// A story is the name from its "story " line plus the indented step lines that follow it.
struct Story {
    QString name;
    std::vector<Step> steps;
};

// The same reading as parseStories in stories_test.js.
std::vector<QString> splitWords(const QString& line, int number) {
    // Words are split on whitespace. A word opening with a double quote runs to the next unescaped
    // quote and may hold spaces, and a backslash takes the next character literally, except that
    // \n becomes a newline. For example, type "a \"b\" c" gives the two words type and a "b" c.
    std::vector<QString> words;
    qsizetype i = 0;
    while (i < line.size()) {
        if (line[i].isSpace()) {
            ++i;
            continue;
        }
        QString word;
        if (line[i] == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const QChar c = line[i++];
                if (c == QLatin1Char('"')) {
                    closed = true;
                    break;
                }
                // A backslash with nothing after it is kept as itself, and the quote then stays
                // open.
                if (c == QLatin1Char('\\') && i < line.size()) {
                    const QChar e = line[i++];
                    word += e == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : e;
                } else {
                    word += c;
                }
            }
            // An unclosed quote stops the whole test program, not just one row.
            if (!closed) qFatal("stories.txt:%d: a quote is not closed", number);
        } else {
            while (i < line.size() && !line[i].isSpace()) word += line[i++];
        }
        // A quoted "" still yields an empty word, so the arguments after it keep their positions.
        words.push_back(word);
    }
    return words;
}

// Blank lines and lines starting with # are skipped. A line starting with "story " in its first
// column opens a story, and every other line must be indented and becomes a step of the most
// recent story.
std::vector<Story> parseStories(const QString& text) {
    std::vector<Story> stories;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QStringLiteral("story "))) {
            // mid(6) drops the six characters of "story ".
            stories.push_back({line.mid(6).trimmed(), {}});
            continue;
        }
        // line[0] exists here because the trimmed line is not empty.
        if (stories.empty() || !line[0].isSpace()) qFatal("stories.txt:%d: a step outside a story", int(n + 1));
        stories.back().steps.push_back({int(n + 1), splitWords(line, int(n + 1))});
    }
    return stories;
}

std::vector<Story> allStories() {
    // The path is fixed at build time by ZYLEN_SOURCE_DIR, and the file is read afresh on each
    // call.
    QFile file(QStringLiteral(ZYLEN_SOURCE_DIR "/tests/stories/stories.txt"));
    if (!file.open(QIODevice::ReadOnly)) qFatal("tests/stories/stories.txt cannot be read");
    return parseStories(QString::fromUtf8(file.readAll()));
}

// Only "on" and "yes" count as true, so an empty or missing word reads as off.
bool onOff(const QString& word) { return word == QStringLiteral("on") || word == QStringLiteral("yes"); }

// Names in the table map to their keys. "F" followed by a number maps to a function key, and any
// other name uses its first character in upper case as the key code, so "a" gives Qt::Key_A.
Qt::Key keyOf(const QString& name) {
    static const QMap<QString, Qt::Key> named = {
        {QStringLiteral("Enter"), Qt::Key_Return}, {QStringLiteral("Escape"), Qt::Key_Escape},
        {QStringLiteral("Left"), Qt::Key_Left},    {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("Up"), Qt::Key_Up},        {QStringLiteral("Down"), Qt::Key_Down},
    };
    if (named.contains(name)) return named[name];
    // F12 gives Key_F1 + 11. A lone "F" is too short for this test and falls through to the letter
    // F.
    if (name.size() > 1 && name[0] == QLatin1Char('F')) return Qt::Key(Qt::Key_F1 + name.mid(1).toInt() - 1);
    return Qt::Key(name[0].toUpper().unicode());
}

// One row on a fresh window.
class StoryRun {
public:
    // Each hook answers a dialog from the front of its queue, which earlier answer steps fill. If
    // the queue is empty, the hook sets failure and cancels, and run reports that failure after it
    // has processed events.
    StoryRun() {
        f.window->platform().saveHook = [this]() -> std::optional<std::string> {
            // The offered name is recorded before the answer is looked at, so "expect proposed"
            // also works after a cancelled dialog.
            proposedNames.push_back(proposedName());
            if (saveAnswers.empty()) {
                failure = "a save dialog asked and the story gave no answer";
                return std::nullopt;
            }
            const std::optional<QString> answer = saveAnswers.front();
            saveAnswers.pop_front();
            if (!answer) return std::nullopt;
            // A save answer is a name inside the temporary folder, while an open answer is a path
            // relative to the source tree.
            return QDir(folder.path()).filePath(*answer).toStdString();
        };
        f.window->platform().openHook = [this]() -> std::optional<std::string> {
            if (openAnswers.empty()) {
                failure = "an open dialog asked and the story gave no answer";
                return std::nullopt;
            }
            const std::optional<QString> answer = openAnswers.front();
            openAnswers.pop_front();
            if (!answer) return std::nullopt;
            return QDir(QStringLiteral(ZYLEN_SOURCE_DIR)).filePath(*answer).toStdString();
        };
        f.window->platform().inputHook = [this](std::string_view, std::string_view, std::string_view) {
            if (inputAnswers.empty()) {
                failure = "an input box asked and the story gave no answer";
                // An empty string is also how input-cancel answers, so the window sees no answer
                // and a cancel alike.
                return std::string();
            }
            const std::string answer = inputAnswers.front();
            inputAnswers.pop_front();
            return answer;
        };
    }

    // Empty when the step held; else what went wrong.
    QString run(const Step& step) {
        const std::vector<QString>& w = step.words;
        // Every parsed step has at least one word, because blank lines never become steps.
        const QString& word = w[0];
        const auto arg = [&w](std::size_t i) { return i < w.size() ? w[i] : QString(); };
        const auto has = [&w](const char* flag) {
            return std::find(w.begin(), w.end(), QString::fromLatin1(flag)) != w.end();
        };
        // While a message box is still pending, only a message check or an expect may come next.
        // Any other step fails, so a story must answer each box before acting further.
        const bool answer = word == QStringLiteral("message") || word == QStringLiteral("message-contains");
        if (!answer && word != QStringLiteral("expect") && !f.messages.empty())
            return QStringLiteral("a message box was not answered: ") + QString::fromStdString(f.messages.front());
        if (word == QStringLiteral("menu")) {
            // Menu items are found by their object name, such as mnuLoad.
            QAction* a = f.window->action(arg(1).toStdString());
            if (a == nullptr) return QStringLiteral("no menu item ") + arg(1);
            // An item that exists but that reachable() rejects fails the step instead of being
            // triggered.
            if (!f.window->reachable(arg(1).toStdString())) return QStringLiteral("menu item cannot be chosen: ") + arg(1);
            a->trigger();
        } else if (word == QStringLiteral("click")) {
            // When both flags are given, right wins over middle.
            const Qt::MouseButton button = has("right") ? Qt::RightButton : has("middle") ? Qt::MiddleButton : Qt::LeftButton;
            QTest::mouseClick(f.canvas(), button, modifiers(has), pixel(arg(1), arg(2)));
        } else if (word == QStringLiteral("press")) {
            // held remembers the pressed button so that move and release report it, as in a drag.
            held = has("middle") ? Qt::MiddleButton : Qt::LeftButton;
            QTest::mousePress(f.canvas(), held, modifiers(has), pixel(arg(1), arg(2)));
        } else if (word == QStringLiteral("move")) {
            const QPoint p = pixel(arg(1), arg(2));
            // The move is built by hand so that it carries the held button in its buttons state.
            QMouseEvent move(QEvent::MouseMove, QPointF(p), f.canvas()->mapToGlobal(QPointF(p)), Qt::NoButton, held,
                             Qt::NoModifier);
            QApplication::sendEvent(f.canvas(), &move);
        } else if (word == QStringLiteral("release")) {
            QTest::mouseRelease(f.canvas(), held, Qt::NoModifier, pixel(arg(1), arg(2)));
            held = Qt::NoButton;
        } else if (word == QStringLiteral("wheel")) {
            const QPoint p = pixel(arg(1), arg(2));
            // One wheel notch is 120 eighths of a degree, so "wheel 1 2 -2" scrolls by -240 at
            // world point (1, 2).
            QWheelEvent wheel(QPointF(p), f.canvas()->mapToGlobal(QPointF(p)), QPoint(), QPoint(0, 120 * arg(3).toInt()),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(f.canvas(), &wheel);
        } else if (word == QStringLiteral("wait")) {
            QTest::qWait(arg(1).toInt());  // the window's timers run meanwhile
        } else if (word == QStringLiteral("click-panel")) {
            // Panels are addressed by their index, and the click lands in the panel's centre.
            QTest::mouseClick(f.window->panel(arg(1).toInt()), Qt::LeftButton);
        } else if (word == QStringLiteral("key")) {
            // Keys go to the focused widget, or to the canvas when nothing has focus.
            QTest::keyClick(focused(), keyOf(arg(1)), modifiers(has));
        } else if (word == QStringLiteral("type")) {
            typeInto(focused(), arg(1));
        } else if (word == QStringLiteral("focus") || word == QStringLiteral("field")) {
            QWidget* c = control(arg(1), arg(2));
            if (c == nullptr) return QStringLiteral("no control ") + arg(1) + QLatin1Char('.') + arg(2);
            if (!c->isVisible()) return QStringLiteral("control not shown: ") + arg(2);
            c->activateWindow();
            c->setFocus();
            if (word == QStringLiteral("field")) {
                auto* edit = qobject_cast<QLineEdit*>(c);
                if (edit == nullptr) return QStringLiteral("not a text field: ") + arg(2);
                // Clearing by select-all and Backspace, then typing, makes the field's text
                // signals fire as they would for a user.
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Backspace);
                typeInto(edit, arg(3));
            }
        } else if (word == QStringLiteral("button")) {
            auto* b = qobject_cast<QAbstractButton*>(control(arg(1), arg(2)));
            if (b == nullptr || !b->isVisible()) return QStringLiteral("no button shown: ") + arg(1) + QLatin1Char('.') + arg(2);
            b->click();
        } else if (word == QStringLiteral("choose")) {
            QWidget* c = control(arg(1), arg(2));
            if (auto* combo = qobject_cast<QComboBox*>(c)) {
                const int i = combo->findText(arg(3));
                if (i < 0) return QStringLiteral("no entry ") + arg(3);
                combo->setCurrentIndex(i);
                // setCurrentIndex alone does not emit activated, so it is emitted here to act like
                // a user's choice.
                emit combo->activated(i);
            } else if (auto* list = qobject_cast<QListWidget*>(c)) {
                const QList<QListWidgetItem*> found = list->findItems(arg(3), Qt::MatchExactly);
                if (found.isEmpty()) return QStringLiteral("no entry ") + arg(3);
                list->setCurrentItem(found.first());
            } else {
                return QStringLiteral("no list ") + arg(1) + QLatin1Char('.') + arg(2);
            }
        } else if (word == QStringLiteral("input-answer")) {
            // Answers queue up first in, first out, so a story gives them in the order its dialogs
            // will ask.
            inputAnswers.push_back(arg(1).toStdString());
        } else if (word == QStringLiteral("input-cancel")) {
            inputAnswers.push_back(std::string());
        } else if (word == QStringLiteral("open-answer")) {
            openAnswers.push_back(arg(1));
        } else if (word == QStringLiteral("open-cancel")) {
            openAnswers.push_back(std::nullopt);
        } else if (word == QStringLiteral("save-answer")) {
            saveAnswers.push_back(arg(1));
        } else if (word == QStringLiteral("save-cancel")) {
            saveAnswers.push_back(std::nullopt);
        } else if (word == QStringLiteral("load")) {
            openAnswers.push_back(arg(1));
            // load is shorthand for queuing an open answer and choosing mnuLoad. The nested run
            // processes events and reports failure itself.
            return run({step.line, {QStringLiteral("menu"), QStringLiteral("mnuLoad")}});
        } else if (answer) {
            if (f.messages.empty()) return QStringLiteral("no message box is open");
            const QString shown = QString::fromStdString(f.messages.front());
            // Message boxes are answered oldest first.
            f.messages.erase(f.messages.begin());
            // "message" needs the exact text, and "message-contains" needs only a substring.
            const bool ok = word == QStringLiteral("message") ? shown == arg(1) : shown.contains(arg(1));
            if (!ok) return QStringLiteral("the message box shows: ") + shown;
        } else if (word == QStringLiteral("expect")) {
            // expect returns without processing events, so it sees the state the previous step
            // left.
            return expect(w);
        } else {
            return QStringLiteral("unknown step ") + word;
        }
        // Queued work from the step runs here, including any dialog hooks, before failure is
        // checked.
        QCoreApplication::processEvents();
        // failure is cleared as it is reported, so the next step starts clean.
        if (!failure.isEmpty()) return std::exchange(failure, QString());
        return {};
    }

    // At the end of a row: nothing left unanswered.
    QString finish() {
        // A row also fails if a message is left unanswered or a queued answer was never used.
        if (!f.messages.empty()) return QStringLiteral("a message box was not answered: ") + QString::fromStdString(f.messages.front());
        if (!inputAnswers.empty() || !openAnswers.empty() || !saveAnswers.empty())
            return QStringLiteral("an answer was given that nothing asked for");
        return {};
    }

private:
    // A pending picture name is used once and then cleared, so a later figure save falls back to
    // the current file's name, with "untitled" offered as untitled.zyl.
    QString proposedName() {
        // The picture dialog says what it offers; a figure's save dialog starts at the current file's name.
        const std::string& picture = f.window->platform().proposedPicture;
        if (!picture.empty()) {
            QString name = QString::fromStdString(picture);
            f.window->platform().proposedPicture.clear();
            return name;
        }
        const QString file = QString::fromStdString(fileNamePart(f.app().currentFile));
        return file == QStringLiteral("untitled") ? QStringLiteral("untitled.zyl") : file;
    }

    template <typename Has>
    static Qt::KeyboardModifiers modifiers(const Has& has) {
        // ctrl, shift and alt may appear anywhere among the words and combine.
        Qt::KeyboardModifiers m;
        if (has("ctrl")) m |= Qt::ControlModifier;
        if (has("shift")) m |= Qt::ShiftModifier;
        if (has("alt")) m |= Qt::AltModifier;
        return m;
    }
    // Keys for what a keyboard types; other characters as an input method commits them.
    static void typeInto(QWidget* target, const QString& text) {
        bool ascii = true;
        // Only printable ASCII, 0x20 to 0x7e, is sent as key clicks. "12.5" is typed key by key,
        // while "点P" or text with a newline arrives as one input-method commit.
        for (QChar c : text) ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7f;
        if (ascii) {
            QTest::keyClicks(target, text);
            return;
        }
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(target, &commit);
    }
    // The two words are world coordinates, which the fixture maps to a canvas pixel.
    QPoint pixel(const QString& x, const QString& y) { return f.pixelOf(x.toDouble(), y.toDouble()); }
    QWidget* focused() {
        QWidget* w = QApplication::focusWidget();
        return w != nullptr ? w : f.canvas();
    }
    // The window is found by object name and then the control inside it. If either is missing, the
    // result is null.
    QWidget* control(const QString& window, const QString& name) {
        QWidget* w = f.window->findChild<QWidget*>(window);
        return w ? w->findChild<QWidget*>(name) : nullptr;
    }
    // Any widget type not listed here reads as empty text.
    static QString textOf(QWidget* c) {
        if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text();
        if (auto* e = qobject_cast<QPlainTextEdit*>(c)) return e->toPlainText();
        if (auto* e = qobject_cast<QComboBox*>(c)) return e->currentText();
        if (auto* e = qobject_cast<QListWidget*>(c)) return e->currentItem() ? e->currentItem()->text() : QString();
        if (auto* e = qobject_cast<QLabel*>(c)) return e->text();
        if (auto* e = qobject_cast<QAbstractButton*>(c)) return e->text();
        return {};
    }

    // The second word picks the check. An empty result means it held, and otherwise the result
    // says what was found.
    QString expect(const std::vector<QString>& w) {
        const auto arg = [&w](std::size_t i) { return i < w.size() ? w[i] : QString(); };
        const QString what = arg(1);
        const auto same = [](const QString& seen, const QString& wanted) {
            return seen == wanted ? QString() : QStringLiteral("found \"") + seen + QStringLiteral("\"");
        };
        // The construction file text is built on every call, even for checks that do not use it.
        const QString figure = QString::fromStdString(constructionFileText(f.app().doc));
        if (what == QStringLiteral("mode")) return same(QString::number(f.app().currentMode()), arg(2));
        // "steps" compares only the first line of the construction file text, trimmed.
        if (what == QStringLiteral("steps")) return same(figure.section(QLatin1Char('\n'), 0, 0).trimmed(), arg(2));
        if (what == QStringLiteral("figure-contains"))
            return figure.contains(arg(2)) ? QString() : QStringLiteral("the figure lacks it:\n") + figure;
        if (what == QStringLiteral("figure-lacks"))
            return figure.contains(arg(2)) ? QStringLiteral("the figure holds it") : QString();
        if (what == QStringLiteral("changed"))
            return same(f.app().figureChangedSinceSaved() ? QStringLiteral("yes") : QStringLiteral("no"), arg(2));
        if (what == QStringLiteral("panel")) return same(f.panel(arg(2).toInt()), arg(3));
        if (what == QStringLiteral("tooltip")) return same(f.window->panel(arg(2).toInt())->toolTip(), arg(3));
        // The title as the window system shows it: Qt puts "*" for "[*]" in a changed window.
        if (what == QStringLiteral("caption")) return same(f.window->windowHandle()->title(), arg(2));
        // A window that does not exist counts as not visible, so "hidden" holds for it.
        if (what == QStringLiteral("shown") || what == QStringLiteral("hidden")) {
            QWidget* window = f.window->findChild<QWidget*>(arg(2));
            const bool visible = window != nullptr && window->isVisible();
            return visible == (what == QStringLiteral("shown")) ? QString() : arg(2) + QStringLiteral(" is not ") + what;
        }
        if (what == QStringLiteral("field") || what == QStringLiteral("field-contains")) {
            QWidget* c = control(arg(2), arg(3));
            if (c == nullptr) return QStringLiteral("no control ") + arg(2) + QLatin1Char('.') + arg(3);
            const QString text = textOf(c);
            if (what == QStringLiteral("field")) return same(text, arg(4));
            return text.contains(arg(4)) ? QString() : QStringLiteral("found \"") + text + QStringLiteral("\"");
        }
        if (what == QStringLiteral("checked")) {
            QAction* a = f.window->action(arg(2).toStdString());
            if (a == nullptr) return QStringLiteral("no menu item ") + arg(2);
            return a->isChecked() == onOff(arg(3)) ? QString() : QStringLiteral("the check mark is not ") + arg(3);
        }
        if (what == QStringLiteral("enabled")) {
            QAction* a = f.window->action(arg(2).toStdString());
            // If a menu has this name, its own action is checked instead of the item's action.
            if (QMenu* m = f.window->menuNamed(arg(2).toStdString())) a = m->menuAction();
            if (a == nullptr) return QStringLiteral("no menu ") + arg(2);
            return a->isEnabled() == onOff(arg(3)) ? QString() : QStringLiteral("it is not enabled ") + arg(3);
        }
        if (what == QStringLiteral("file")) {
            // Saves land in the temporary folder. When the file is missing, the message lists the
            // files that are there.
            QFile file(QDir(folder.path()).filePath(arg(2)));
            if (!file.open(QIODevice::ReadOnly))
                return QStringLiteral("no file ") + arg(2) + QStringLiteral(" among ") +
                       QDir(folder.path()).entryList(QDir::Files).join(QStringLiteral(", "));
            // The match is a plain byte search for the UTF-8 form of the text.
            return file.readAll().contains(arg(3).toUtf8()) ? QString() : QStringLiteral("the file lacks it");
        }
        if (what == QStringLiteral("clipboard-contains")) {
            const QString text = QGuiApplication::clipboard()->text();
            // Only the first 80 characters of the clipboard go into the message.
            return text.contains(arg(2)) ? QString() : QStringLiteral("the clipboard holds \"") + text.left(80) + QLatin1Char('"');
        }
        if (what == QStringLiteral("proposed")) {
            if (proposedNames.empty()) return QStringLiteral("no save dialog was shown");
            // Only the most recent save dialog's offer is compared.
            return same(proposedNames.back(), arg(2));
        }
        // The scale must match to within 1e-9 world units per pixel.
        const auto near = [](double seen, const QString& wanted) { return std::abs(seen - wanted.toDouble()) <= 1e-9; };
        const Viewport& view = f.app().view;
        if (what == QStringLiteral("scale"))
            return near(view.unitsPerPixel, arg(2)) ? QString() : QStringLiteral("found %1").arg(view.unitsPerPixel);
        // The centre may be off by up to 1.5 pixels in world units. At 0.05 units per pixel, that
        // is 0.075.
        const auto withinAPixel = [&view](double seen, const QString& wanted) {
            return std::abs(seen - wanted.toDouble()) <= 1.5 * view.unitsPerPixel;
        };
        if (what == QStringLiteral("centre"))
            return withinAPixel(view.centreX, arg(2)) && withinAPixel(view.centreY, arg(3))
                       ? QString()
                       : QStringLiteral("found %1 %2").arg(view.centreX).arg(view.centreY);
        return QStringLiteral("unknown expectation ") + what;
    }

    // Each StoryRun builds its own fixture and temporary folder, so rows share no window, files or
    // queues.
    WindowFixture f;
    QTemporaryDir folder;
    // Set by press and reset by release, so a move in between carries the button.
    Qt::MouseButton held = Qt::NoButton;
    std::deque<std::string> inputAnswers;
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::vector<QString> proposedNames;
    // Set by the dialog hooks and reported by the next run or finish.
    QString failure;
};

}  // namespace

// Data-driven: each story is one test row, named after the story and carrying its index.
class StoriesTest : public QObject {
    Q_OBJECT
private slots:
    void story_data() {
        QTest::addColumn<int>("row");
        // The file is parsed here and again in each row, so the row index relies on both parses
        // giving the same order.
        const std::vector<Story> stories = allStories();
        for (std::size_t i = 0; i < stories.size(); ++i)
            QTest::newRow(stories[i].name.toUtf8().constData()) << static_cast<int>(i);
    }
    void story() {
        QFETCH(int, row);
        const Story story = allStories()[static_cast<std::size_t>(row)];
        // A fresh run per row keeps the window state and answer queues from leaking between
        // stories.
        StoryRun run;
        for (const Step& step : story.steps) {
            const QString problem = run.run(step);
            if (!problem.isEmpty()) {
                QStringList words;
                for (const QString& word : step.words) words << word;
                // QFAIL ends the row at the first failing step and prints its line, its words and
                // the problem.
                QFAIL(qPrintable(QStringLiteral("stories.txt:%1: %2\n  %3").arg(step.line).arg(words.join(QLatin1Char(' ')), problem)));
            }
        }
        // finish is checked only once every step has held.
        const QString problem = run.finish();
        if (!problem.isEmpty()) QFAIL(qPrintable(problem));
    }
};

QTEST_MAIN(StoriesTest)
#include "stories.moc"
