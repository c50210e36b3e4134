/*
 * Turns the outcome of a Firebase task into log lines and optional callbacks. Await treats an
 * absent error as success; the other functions only format or write fixed lines.
 */
#include "player/cloud/FirebaseExtensions.h"

#include "engine/core/Log.h"

namespace NEB::Services::NEBFirebase {

void FirebaseExtensions::Await(const VoidTask& task, const std::string& operation,
                               std::function<void()> onComplete,
                               std::function<void(const std::string&)> onError) {
    // Captured by value, because the task may report back after Await has returned and its
    // parameters are gone.
    task([operation, onComplete, onError](const std::optional<TaskError>& error) {
        if (!error) {
            LogCompleted(operation);
            if (onComplete)
                onComplete();
            return;
        }
        engine::Log::Error(operation + ": " + error->text);
        // The callback gets the inner message when there is one, while the log line above uses the
        // error's text.
        if (onError)
            onError(error->innerMessage.value_or(error->message));
    });
}

// Separators stay when parts are absent: "Save", text "T" and message "M" alone give "Save : T  M
// ", a line break and three spaces.
std::string FirebaseExtensions::FailureLine(const std::string& operation, const TaskError& error) {
    // "{0} : {1}  {2} \n {3} {4} " with the empty text where a part is absent.
    return operation + " : " + error.text + "  " + error.message + " \n " + error.innerText.value_or("") +
           " " + error.innerMessage.value_or("") + " ";
}

void FirebaseExtensions::LogCompleted(const std::string& operation) {
    engine::Log::Info(operation + ": Completed!");
}

void FirebaseExtensions::LogDataError(const std::string& operation) {
    engine::Log::Error(operation + ": Data Error!");
}

void FirebaseExtensions::LogFailure(const std::string& operation, const TaskError& error) {
    engine::Log::Error(FailureLine(operation, error));
}

}  // namespace NEB::Services::NEBFirebase
