#pragma once

#include <functional>
#include <optional>
#include <string>

// Helpers that wait for a cloud task without blocking and log its outcome in one place. A task is a
// function that starts the work and calls its completion once, on the main thread, with the outcome.
namespace NEB::Services::NEBFirebase {

struct TaskError {
    std::string text;                         // the error's full text
    std::string message;                      // its message
    std::optional<std::string> innerText;     // the inner cause's full text, when there is one
    std::optional<std::string> innerMessage;  // and its message
};

template <class T>
struct TaskOutcome {
    std::optional<TaskError> error;  // set when the task failed or was cancelled
    std::optional<T> result;         // the result of a task that succeeded; empty for a null result
};

class FirebaseExtensions {
  public:
    using VoidTask = std::function<void(std::function<void(const std::optional<TaskError>&)>)>;
    template <class T>
    using Task = std::function<void(std::function<void(const TaskOutcome<T>&)>)>;

    // Success: "<operation>: Completed!" and onComplete. Failure: "<operation>: <full text>" at error
    // level and onError with the inner cause's message (the error's own message when it has no inner
    // cause, so the caller always hears why).
    static void Await(const VoidTask& task, const std::string& operation, std::function<void()> onComplete,
                      std::function<void(const std::string&)> onError);

    // Success with a result: "<operation>: Completed!" and onComplete(result). A null result:
    // "<operation>: Data Error!" at error level and onError without text. Failure: the error line
    // "{0} : {1}  {2} \n {3} {4} " and onError with the inner cause's message, if any.
    template <class T>
    static void Await(const Task<T>& task, const std::string& operation,
                      std::function<void(const T&)> onComplete,
                      std::function<void(const std::optional<std::string>&)> onError) {
        task([operation, onComplete, onError](const TaskOutcome<T>& outcome) {
            if (outcome.error) {
                LogFailure(operation, *outcome.error);
                if (onError)
                    onError(outcome.error->innerMessage);
            } else if (!outcome.result) {
                LogDataError(operation);
                if (onError)
                    onError(std::nullopt);
            } else {
                LogCompleted(operation);
                if (onComplete)
                    onComplete(*outcome.result);
            }
        });
    }

    // The failure line of a task with a result.
    static std::string FailureLine(const std::string& operation, const TaskError& error);

  private:
    static void LogCompleted(const std::string& operation);
    static void LogDataError(const std::string& operation);
    static void LogFailure(const std::string& operation, const TaskError& error);
};

}  // namespace NEB::Services::NEBFirebase
