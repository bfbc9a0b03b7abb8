/* A small shared library that the native-call tests call into. */
#include <stdint.h>
#include <string.h>

int qoz_add(int a, int b)
{
    return a + b;
}

long qoz_add_long(long a, long b)
{
    return a + b;
}

/* Writes a text into the caller's buffer, 100 characters long, and returns
   its length. A buffer exactly as long as the caller's text is too short. */
int qoz_fill_text(char* buffer)
{
    memset(buffer, 'x', 100);
    memcpy(buffer, "filled:", 7);
    buffer[100] = '\0';
    return 100;
}

int qoz_text_length(const char* text)
{
    return (int)strlen(text);
}

void qoz_write_int(int* cell)
{
    *cell = -3;
}

void qoz_write_long(int64_t* cell)
{
    *cell = 5000000000LL;
}

struct qoz_inner {
    int64_t value;
} __attribute__((packed));

struct qoz_record {
    int32_t id;
    int16_t small;
    double ratio;
    float part;
    char name[12];
    unsigned char raw[3];
    struct qoz_inner* inner;
} __attribute__((packed));

/* Changes every member and returns the structure's size, so the caller can
   compare it with the layout it built. */
int qoz_fill_record(struct qoz_record* record)
{
    record->id *= 2;
    record->small = -5;
    record->ratio += 0.5;
    record->part = 1.5f;
    strcpy(record->name, "Taro");
    record->raw[0] = 1;
    record->raw[1] = 2;
    record->raw[2] = 255;
    if (record->inner) record->inner->value += 1;
    return (int)sizeof(struct qoz_record);
}

/* Adds i + 1 to byte i and returns the sum of the new bytes. */
int qoz_write_bytes(unsigned char* bytes, int count)
{
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        bytes[i] = (unsigned char)(bytes[i] + i + 1);
        sum += bytes[i];
    }
    return sum;
}

/* Counts its calls, so that a test can tell whether a call was made. */
int qoz_call_count = 0;

int qoz_count_call(void* anything)
{
    (void)anything;
    return ++qoz_call_count;
}
