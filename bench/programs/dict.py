d = {}
for i in range(1, @N@ + 1):
    d["k" + str(i)] = i
s = 0
for i in range(1, @N@ + 1):
    s = s + d["k" + str(i)]
print(s)
