/* An example library plug-in: a counter a program can read, set, count
 * with, ask to add numbers and have report to the program.
 *
 *     「Counter.Counter」を「数取り」として利用      (Counter.so in plugins/)
 *     数取りの刻みは、5
 *     数取りの数える
 *     数取りの値を表示                              → 5
 *     数取りの足す（1,2,A）を表示                   → 3 + the value of A
 *     数取りの知らせる                              runs 「値は5」を表示
 *
 * Build: cc -shared -fPIC -I<qozlet include folder> counter.c -o Counter.so
 */
#include <qozlet/plugin.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef struct Counter {
    const QozletHostV1 *host;
    long value;
    long step;
    char name[256];
    char text[256]; /* what get_data and run_func hand back */
} Counter;

static void *create(const char *class_name, const QozletHostV1 *host)
{
    if (strcmp(class_name, "Counter") != 0) return NULL;
    Counter *counter = calloc(1, sizeof *counter);
    if (!counter) return NULL;
    counter->host = host;
    counter->step = 1;
    return counter;
}

static void destroy(void *obj)
{
    free(obj);
}

static int set_data(void *obj, const char *item, const char *value, double number, const char *plain)
{
    Counter *counter = obj;
    (void)plain;
    if (strcmp(item, "オブジェクト名") == 0) {
        snprintf(counter->name, sizeof counter->name, "%s", value);
        return 0;
    }
    if (strcmp(item, "値") == 0) {
        counter->value = (long)number;
        return 0;
    }
    if (strcmp(item, "刻み") == 0) {
        counter->step = (long)number;
        return 0;
    }
    return 1; /* anything else is the run time's */
}

static int get_data(void *obj, const char *item, const char **out)
{
    Counter *counter = obj;
    if (strcmp(item, "値") == 0)
        snprintf(counter->text, sizeof counter->text, "%ld", counter->value);
    else if (strcmp(item, "刻み") == 0)
        snprintf(counter->text, sizeof counter->text, "%ld", counter->step);
    else if (strcmp(item, "名前") == 0)
        snprintf(counter->text, sizeof counter->text, "%s", counter->name);
    else
        return 1;
    *out = counter->text;
    return 0;
}

/* 足す（a,b,…）: the parameters come as written; each is given to the
 * run time to evaluate, so a variable or a calculation may stand there. */
static int run_func(void *obj, const char *name, const char *params, const char **out)
{
    Counter *counter = obj;
    if (strcmp(name, "足す") != 0) return 1;
    char list[256];
    snprintf(list, sizeof list, "%s", params);
    double sum = 0;
    for (char *part = strtok(list, ","); part; part = strtok(NULL, ","))
        sum += strtod(counter->host->get_func(counter->host->engine, part), NULL);
    snprintf(counter->text, sizeof counter->text, "%g", sum);
    *out = counter->text;
    return 0;
}

static int run_cmd(void *obj, const char *verb, const char *argument)
{
    Counter *counter = obj;
    (void)argument;
    if (strcmp(verb, "数える") == 0) {
        counter->value += counter->step;
        return 0;
    }
    if (strcmp(verb, "知らせる") == 0) {
        char statement[128];
        snprintf(statement, sizeof statement, "「値は%ld」を表示", counter->value);
        counter->host->run_comnd(counter->host->engine, statement);
        return 0;
    }
    return 1; /* the run time's own command of that name runs */
}

static const QozletPluginV1 plugin = {
    QOZLET_PLUGIN_ABI, create, destroy, set_data, get_data, run_func, run_cmd,
};

__attribute__((visibility("default"))) const QozletPluginV1 *qozlet_plugin_v1(void)
{
    return &plugin;
}
