a = 0
for i in range(1, @N@ + 1):
    a = a + i
print(a)
