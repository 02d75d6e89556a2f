#pragma once
// Every change of scene that needs data behind it runs as a loading run: a queue of small tasks, at
// most one a frame, spread over a total delay, while the loading animation plays over the screen that
// asked. The manager is a node so that its per-frame step runs while that screen is up.

#include "TolvaManager/EventCenter.h"
#include "TolvaManager/LoadingTaskQueune.h"
#include "engine/scene/Node.h"

#include <map>
#include <memory>
#include <string>

// Target state of a loading run.
enum GAMESRATE { kStateNone = 0, kStateFirstEntry = 1, kStateMainMenu = 2, kStateBattle = 3 };

class GameManager : public eng::Node {
public:
    static constexpr int kLoadingTag = 777;
    static constexpr int kLoadingDepth = 99;

    static GameManager* getInstance();

    void startUpdate();
    void startLoading(GAMESRATE target, eng::Node* owner, float seconds);
    void dispatchEvent(const marzenevents::Event& event);
    void saveGameData(const std::string& key, int value);
    void loadingProcessing(int done, int total);
    void eventHandlerLoadingTask(const marzenevents::Event& event);
    void eventHandlerLoadingTaskComplet(const marzenevents::Event& event);
    // The tasks of a loading run to the target state.
    std::unique_ptr<LoadingTaskQueune> createLoadingQuene(GAMESRATE target, bool sequential, float seconds);
    // Stage results waiting for the next menu loading run, applied in key order and then forgotten.
    void applyPendingResults();

    // Drops a loading run that is going, without its change of scene: a test that ends in the middle of
    // one hands nothing on to the next test in the same process.
    void abandonLoading();

    void update(float dt) override;
    std::string describe() const override { return "GameManager"; }

    GAMESRATE getTargetState() const { return m_targetState; }
    bool isLoading() const { return m_loadingQueue != nullptr; }
    const std::map<std::string, int>& getPendingResults() const { return m_pendingResults; }

private:
    GameManager();
    void openEventCenter();
    void appendFirstEntryScript(LoadingTaskQueune& queue);
    void appendMainMenuScript(LoadingTaskQueune& queue);
    void appendBattleScript(LoadingTaskQueune& queue);

    eng::Ptr<eng::Node> m_loadingNode; // held: the run's end takes its animation off it
    GAMESRATE m_targetState = kStateNone;
    std::unique_ptr<marzenevents::EventCenter> m_eventCenter;
    std::unique_ptr<LoadingTaskQueune> m_loadingQueue;
    std::map<std::string, int> m_pendingResults;
    double m_workSeconds = 0; // time spent in this run's tasks, for the log
    double m_startedAt = 0;
};
