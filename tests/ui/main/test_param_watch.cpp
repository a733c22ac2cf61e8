// The window's view of the model's change observer: changes of watched rows (or of "all") from any
// thread come out as one changed() per event-loop turn, on the watch's thread; other rows say
// nothing; a watch that goes while another thread keeps writing is never called again.
#include "model/ParamCatalogue.h"
#include "model/ParamModel.h"
#include "ui/main/ParamWatch.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

class TestParamWatch : public QObject
{
    Q_OBJECT
private slots:
    void whatCountsAsAChange_data()
    {
        QTest::addColumn<bool>("fromAnotherThread");
        QTest::addColumn<int>("row"); // -1: a read-in of everything
        QTest::addColumn<int>("expected");
        for (const bool other : {false, true}) {
            const char* where = other ? "worker" : "ui";
            QTest::addRow("%s: a watched row", where) << other << int(epi_Micvolume) << 1;
            QTest::addRow("%s: another row", where) << other << int(epi_Musicvolume) << 0;
            QTest::addRow("%s: everything", where) << other << -1 << 1;
        }
    }
    void whatCountsAsAChange()
    {
        QFETCH(bool, fromAnotherThread);
        QFETCH(int, row);
        QFETCH(int, expected);
        ParamModel model;
        ParamWatch watch(model, {epi_Micvolume, epi_Effectvolume});
        QThread* deliveredOn = nullptr;
        int heard = 0;
        connect(&watch, &ParamWatch::changed, this, [&] {
            ++heard;
            deliveredOn = QThread::currentThread();
        });
        auto write = [&] {
            if (row < 0)
                model.ImportScenes(FactoryDefaultBlock(), nullptr, true);
            else
                model.StoreAcceptedValue(row, 17);
        };
        if (fromAnotherThread)
            std::thread(write).join();
        else
            write();
        QCOMPARE(heard, 0); // never inside the writer's call
        QCoreApplication::processEvents();
        QCOMPARE(heard, expected);
        if (expected > 0)
            QCOMPARE(deliveredOn, qApp->thread());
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

    void aWatchGoingWhileAnotherThreadWritesIsNotCalledAgain()
    {
        ParamModel model;
        std::atomic<bool> stop = false;
        std::thread writer([&] {
            uint16_t value = 0;
            while (!stop.load())
                model.StoreAcceptedValue(epi_Effectvolume, static_cast<uint16_t>(++value % 70));
        });
        int heardAfterGone = 0;
        for (int round = 0; round < 200; ++round) {
            auto watch = std::make_unique<ParamWatch>(model, std::vector<int> {epi_Effectvolume});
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
