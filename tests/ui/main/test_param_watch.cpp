// The UI's view of the model's change observer: changes of watched rows (or of "all") from any
// thread come out as one changed() per event-loop turn, on the watch's thread, or inside the
// writer's call for a watch that asks for it and a write on its own thread; other rows say
// nothing; an import says so; a watch that goes while another thread keeps writing is never
// called again.
#include "model/ParamCatalogue.h"
#include "model/ParamModel.h"
#include "ui/shell/ParamWatch.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace {
constexpr int kImport = -1;
constexpr int kSceneSwitch = -2;
} // namespace

class TestParamWatch : public QObject
{
    Q_OBJECT
private slots:
    void whatCountsAsAChange_data()
    {
        QTest::addColumn<bool>("fromAnotherThread");
        QTest::addColumn<bool>("atOnce"); // Delivery::AtOnceOnOwnThread
        QTest::addColumn<int>("row"); // kImport: a read-in of everything; kSceneSwitch: Sing -> Disco
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("imported");
        for (const bool atOnce : {false, true}) {
            for (const bool other : {false, true}) {
                const char* where = other ? "worker" : "ui";
                const char* when = atOnce ? "at once" : "next turn";
                QTest::addRow("%s, %s: a watched row", when, where)
                    << other << atOnce << int(epi_Micvolume) << 1 << false;
                QTest::addRow("%s, %s: another row", when, where)
                    << other << atOnce << int(epi_Musicvolume) << 0 << false;
                QTest::addRow("%s, %s: an import", when, where) << other << atOnce << kImport << 1 << true;
                QTest::addRow("%s, %s: a scene switch", when, where)
                    << other << atOnce << kSceneSwitch << 1 << false;
            }
        }
    }
    void whatCountsAsAChange()
    {
        QFETCH(bool, fromAnotherThread);
        QFETCH(bool, atOnce);
        QFETCH(int, row);
        QFETCH(int, expected);
        QFETCH(bool, imported);
        ParamModel model;
        ParamWatch watch(model, {epi_Micvolume, epi_Effectvolume}, nullptr, ParamWatch::Extra::None,
            atOnce ? ParamWatch::Delivery::AtOnceOnOwnThread : ParamWatch::Delivery::NextTurn);
        QThread* deliveredOn = nullptr;
        int heard = 0;
        WatchedChanges delivered;
        connect(&watch, &ParamWatch::changed, this, [&] {
            ++heard;
            deliveredOn = QThread::currentThread();
            delivered = watch.Delivered();
        });
        auto write = [&] {
            if (row == kImport)
                model.ImportScenes(FactoryDefaultBlock(), nullptr, true);
            else if (row == kSceneSwitch)
                model.SwitchScene(true);
            else
                model.StoreAcceptedValue(row, 17);
        };
        if (fromAnotherThread)
            std::thread(write).join();
        else
            write();
        // Inside the writer's call only when asked for and written on the watch's own thread.
        QCOMPARE(heard, atOnce && !fromAnotherThread ? expected : 0);
        QCoreApplication::processEvents();
        QCOMPARE(heard, expected); // once, however it came
        if (expected == 0)
            return;
        QCOMPARE(deliveredOn, qApp->thread());
        QCOMPARE(delivered.all, row == kImport || row == kSceneSwitch);
        QCOMPARE(delivered.imported, imported);
        QCOMPARE(delivered.rows, delivered.all ? std::vector<int> {} : std::vector<int> {row});
    }

    void manyChangesInOneTurnMakeOneSignal()
    {
        ParamModel model;
        ParamWatch watch(model, {epi_Musicvolume, epi_Micvolume});
        QSignalSpy changed(&watch, &ParamWatch::changed);
        std::thread writer([&] {
            for (int value = 0; value < 200; ++value) {
                model.StoreAcceptedValue(epi_Musicvolume, static_cast<uint16_t>(value % 80));
                model.StoreAcceptedValue(epi_Micvolume, static_cast<uint16_t>(value % 80));
            }
        });
        writer.join();
        model.StoreAcceptedValue(epi_Micvolume, 5);
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 1);
        // The next turn's change is news again.
        model.StoreAcceptedValue(epi_Musicvolume, 6);
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 2);
    }

    void aWriteHereAlsoTellsWhatAnotherThreadQueued()
    {
        ParamModel model;
        ParamWatch watch(model, {epi_Musicvolume, epi_Micvolume}, nullptr, ParamWatch::Extra::None,
            ParamWatch::Delivery::AtOnceOnOwnThread);
        std::vector<std::vector<int>> told;
        connect(&watch, &ParamWatch::changed, this, [&] { told.push_back(watch.Delivered().rows); });
        std::thread([&] { model.StoreAcceptedValue(epi_Musicvolume, 3); }).join();
        QVERIFY(told.empty()); // queued for the next turn
        model.StoreAcceptedValue(epi_Micvolume, 4);
        std::vector<int> both {epi_Musicvolume, epi_Micvolume};
        std::sort(both.begin(), both.end());
        QCOMPARE(told, std::vector<std::vector<int>> {both});
        QCoreApplication::processEvents();
        QCOMPARE(told.size(), size_t(1)); // the queued turn has nothing left to tell
    }

    // A device job writing from a worker holds the model: the UI thread reads nothing meanwhile,
    // and hears everything at once after the job. The undo history's watch (at once) is not held: it
    // reads no block and must hear of an import before the edits that follow it.
    void aHeldModelIsToldOfNothingUntilTheLastHoldCloses_data()
    {
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("next turn: held") << false;
        QTest::newRow("at once: never held") << true;
    }
    void aHeldModelIsToldOfNothingUntilTheLastHoldCloses()
    {
        QFETCH(bool, atOnce);
        ParamModel model;
        ParamModel other;
        const auto delivery
            = atOnce ? ParamWatch::Delivery::AtOnceOnOwnThread : ParamWatch::Delivery::NextTurn;
        ParamWatch watch(model, {epi_Musicvolume, epi_Micvolume}, nullptr, ParamWatch::Extra::None, delivery);
        ParamWatch otherWatch(other, {epi_Musicvolume});
        std::vector<std::vector<int>> told;
        connect(&watch, &ParamWatch::changed, this, [&] { told.push_back(watch.Delivered().rows); });
        QSignalSpy otherChanged(&otherWatch, &ParamWatch::changed);
        auto outer = std::make_unique<ParamWatchHold>(model);
        auto inner = std::make_unique<ParamWatchHold>(model);
        std::thread([&] { model.StoreAcceptedValue(epi_Musicvolume, 3); }).join();
        other.StoreAcceptedValue(epi_Musicvolume, 5); // another model is not held
        QCoreApplication::processEvents();
        QCOMPARE(otherChanged.count(), 1);
        const std::vector<std::vector<int>> worker {{epi_Musicvolume}};
        QCOMPARE(told, atOnce ? worker : std::vector<std::vector<int>> {});
        inner.reset();
        QCoreApplication::processEvents();
        QCOMPARE(told.size(), size_t(atOnce ? 1 : 0));
        outer.reset();
        QCOMPARE(told.size(), size_t(atOnce ? 1 : 0)); // on the next turn, never inside the closing call
        QCoreApplication::processEvents();
        QCOMPARE(told, worker);
        QVERIFY(!ParamWatchHold::IsHeld(model));
    }

    void aWatchGoingWhileAnotherThreadWritesIsNotCalledAgain_data()
    {
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("next turn") << false;
        QTest::newRow("at once on its own thread") << true;
    }
    void aWatchGoingWhileAnotherThreadWritesIsNotCalledAgain()
    {
        QFETCH(bool, atOnce);
        ParamModel model;
        std::atomic<bool> stop = false;
        std::thread writer([&] {
            uint16_t value = 0;
            while (!stop.load())
                model.StoreAcceptedValue(epi_Effectvolume, static_cast<uint16_t>(++value % 70));
        });
        int heardAfterGone = 0;
        for (int round = 0; round < 200; ++round) {
            auto watch = std::make_unique<ParamWatch>(model, std::vector<int> {epi_Effectvolume}, nullptr,
                ParamWatch::Extra::None,
                atOnce ? ParamWatch::Delivery::AtOnceOnOwnThread : ParamWatch::Delivery::NextTurn);
            connect(watch.get(), &ParamWatch::changed, this, [&] { ++heardAfterGone; });
            if (round % 2 == 0)
                QCoreApplication::processEvents(); // some rounds deliver before the watch goes
            heardAfterGone = 0;
            watch.reset();
            QCoreApplication::processEvents();
            QCOMPARE(heardAfterGone, 0);
        }
        stop = true;
        writer.join();
    }
};

QTEST_MAIN(TestParamWatch)
#include "test_param_watch.moc"
