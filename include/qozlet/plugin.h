/* Qozlet library plug-ins, interface version 1.
 *
 * A library plug-in is a shared library that exports one function,
 * qozlet_plugin_v1, giving the run time a table of entry points. A program
 * names a plug-in class as "Project.Class" (the library Project.so or
 * libProject.so, found in the program's folder's plugins/, the packed
 * program's own extracted files, $XDG_DATA_HOME/qozlet/plugins or the
 * installed plug-in folder) or registers one from a file:
 *
 *     「Clock」を「時計」として「plugins/clock.so」から利用
 *     時計の色は、青          set_data  ("色", "16711680", 16711680, "青")
 *     時計の時刻を表示        get_data  ("時刻")
 *     時計の足す（1,2）を表示 run_func  ("足す", "1,2")
 *     時計の鳴らす            run_cmd   ("鳴らす", "")
 *
 * Every text is UTF-8 and NUL-terminated. Entry points that return int
 * answer 0 when the plug-in handled the request and 1 when it leaves it to
 * the run time (a property the run time then applies as a standard one, or
 * reports as unknown; a command the run time then runs as its own). A NULL
 * entry point counts as "not handled". A text handed back through `out`
 * stays valid until the next call on the same object.
 *
 * All calls come on the run time's thread. The host's entry points may be
 * called only from inside a call of the run time into the plug-in.
 */
#ifndef QOZLET_PLUGIN_H
#define QOZLET_PLUGIN_H

#ifdef __cplusplus
extern "C" {
#endif

#define QOZLET_PLUGIN_ABI 1

typedef struct QozletHostV1 {
    int abi; /* QOZLET_PLUGIN_ABI */
    void* engine;
    /* The value of an expression of the language (a variable, a function
     * call, a calculation). Valid until the next call of get_func. */
    const char* (*get_func)(void* engine, const char* expr);
    /* Runs one statement of the language. */
    void (*run_comnd)(void* engine, const char* stmt);
} QozletHostV1;

typedef struct QozletPluginV1 {
    int abi; /* QOZLET_PLUGIN_ABI */
    /* Makes an object of the class; NULL when the library has no such
     * class. `host` stays valid as long as the object. */
    void* (*create)(const char* class_name, const QozletHostV1* host);
    void (*destroy)(void* obj);
    /* A property written: the value evaluated, its number (0 when it is
     * none) and the text as the program wrote it. Called once after
     * create with the item "オブジェクト名" and the object's name. */
    int (*set_data)(void* obj, const char* item, const char* value, double number, const char* plain);
    /* A property read. */
    int (*get_data)(void* obj, const char* item, const char** out);
    /* A function of the object: its parameters as written. */
    int (*run_func)(void* obj, const char* name, const char* params, const char** out);
    /* A command addressed to the object, with its を argument as written. */
    int (*run_cmd)(void* obj, const char* verb, const char* argument);
} QozletPluginV1;

/* The one function a plug-in library exports. */
typedef const QozletPluginV1* (*QozletPluginEntryV1)(void);
#define QOZLET_PLUGIN_ENTRY "qozlet_plugin_v1"

#ifdef __cplusplus
}
#endif

#endif
